#include "terminal/pacing.h"

namespace terminal {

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
