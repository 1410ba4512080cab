#include "terminal/session/pacing.h"

#include <algorithm>

namespace terminal {

std::optional<PaceClock::time_point> IdlePacer::PollAt(PaceClock::time_point now) {
  // A stall (a stop, a slow moment) earns no more than one slice of polls
  // without a pause.
  if (!started_ || due_ < now - kIdleSlice) due_ = now;
  started_ = true;
  due_ += kIdlePollPeriod;
  if (due_ - now >= kIdleSlice) return due_;
  // Time only moves on: the polls that keep the schedule within a slice
  // ahead of this moment return at once whatever the clock says then.
  freePolls_ = std::min(kPollsPerClockReading - 1, (kIdleSlice - (due_ - now)) / kIdlePollPeriod);
  return std::nullopt;
}

}  // namespace terminal
