#include "terminal/pacing.h"

#include <time.h>

namespace terminal {

PaceClock::time_point CoarseNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return PaceClock::time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

std::optional<PaceClock::time_point> IdlePacer::Poll(PaceClock::time_point now) {
  // A stall (a stop, a slow moment) earns no more than one slice of polls
  // without a pause.
  if (!started_ || due_ < now - kIdleSlice) due_ = now;
  started_ = true;
  due_ += kIdlePollPeriod;
  if (due_ - now < kIdleSlice) return std::nullopt;
  return due_;
}

}  // namespace terminal
