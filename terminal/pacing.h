// How long a poll of the keyboard waits. The main loop counts empty polls to
// start the screen saver, and the saver draws one frame per poll, so the
// wait sets both the idle time before the saver and the saver's speed.
#pragma once

#include <chrono>
#include <optional>

namespace terminal {

using PaceClock = std::chrono::steady_clock;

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

// The time to within a few milliseconds, on PaceClock's scale, for a
// fraction of the cost of PaceClock::now(): enough to pace idle polls.
PaceClock::time_point CoarseNow();

// Keeps empty polls on an unchanged screen to one per kIdlePollPeriod on
// average.
class IdlePacer {
 public:
  // An empty poll at `now`: the time to sleep until, or nothing when this
  // poll returns at once.
  std::optional<PaceClock::time_point> Poll(PaceClock::time_point now);
  // Something else happened (a frame, a key, a resume): start afresh.
  void Reset() { started_ = false; }

 private:
  bool started_ = false;
  PaceClock::time_point due_{};
};

}  // namespace terminal
