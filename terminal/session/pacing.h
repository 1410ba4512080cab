// How long a poll of the keyboard waits. The main loop counts empty polls to
// start the screen saver, and the saver draws one frame per poll, so the
// wait sets both the idle time before the saver and the saver's speed.
#pragma once

#include <chrono>
#include <optional>

#include "terminal/port.h"

namespace terminal {

// After a poll that presented a changed screen: one frame per wait, about
// 20 a second.
inline constexpr auto kFramePause = std::chrono::milliseconds(50);
// Average time of an empty poll on an unchanged screen: 100,000 of them,
// the main loop's idle threshold, take 27 seconds.
inline constexpr auto kIdlePollPeriod = std::chrono::microseconds(270);
// Idle polls sleep in slices of at least this much and return at once in
// between, without a system call, so that the idle loop wakes about once a
// second rather than once per poll. Input and signals end a sleep at once.
inline constexpr auto kIdleSlice = std::chrono::seconds(1);
// While keys wait to be taken, frames are held back, but one is shown at
// least this often.
inline constexpr auto kCatchUpFrameInterval = std::chrono::milliseconds(50);

// Polls that return at once between two sleeps look at the clock only once
// in so many.
inline constexpr long kPollsPerClockReading = 64;

// Keeps empty polls on an unchanged screen to one per kIdlePollPeriod on
// average.
class IdlePacer {
 public:
  // An empty poll: the time to sleep until, or nothing when this poll
  // returns at once. `clock()` gives the time, when it is needed.
  template <typename Clock>
  std::optional<PaceClock::time_point> Poll(Clock clock) {
    if (freePolls_ > 0) {
      --freePolls_;
      due_ += kIdlePollPeriod;
      return std::nullopt;
    }
    return PollAt(clock());
  }
  // Something else happened (a frame, a key, a resume): start afresh.
  void Reset() {
    started_ = false;
    freePolls_ = 0;
  }

 private:
  std::optional<PaceClock::time_point> PollAt(PaceClock::time_point now);

  bool started_ = false;
  PaceClock::time_point due_{};
  // Polls that return at once without asking the clock.
  long freePolls_ = 0;
};

}  // namespace terminal
