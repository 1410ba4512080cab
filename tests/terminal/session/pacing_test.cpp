#include "terminal/session/pacing.h"

#include <gtest/gtest.h>

namespace terminal {
namespace {

using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::nanoseconds;

// Runs empty polls on a simulated clock: each poll costs a little, each
// sleep overshoots its deadline as a real timer does.
struct IdleRun {
  IdlePacer pacer;
  PaceClock::time_point now{};
  long sleeps = 0;
  PaceClock::duration shortestSleep = hours(1);

  void Polls(long count) {
    for (long poll = 0; poll < count; ++poll) {
      now += nanoseconds(300);
      if (const auto until = pacer.Poll([this] { return now; })) {
        ASSERT_GT(*until, now);
        shortestSleep = std::min(shortestSleep, *until - now);
        ++sleeps;
        now = *until + microseconds(60);
      }
    }
  }
};

TEST(TerminalPacing, PollsBetweenSleepsSeldomAskTheClock) {
  IdlePacer pacer;
  PaceClock::time_point now{};
  long readings = 0;
  long sleeps = 0;
  for (long poll = 0; poll < 100'000; ++poll) {
    now += nanoseconds(300);
    if (const auto until = pacer.Poll([&] {
          ++readings;
          return now;
        })) {
      ++sleeps;
      now = *until;
    }
  }
  // One reading in so many polls, and one more at each end of a slice.
  EXPECT_LE(readings, 100'000 / kPollsPerClockReading + 2 * sleeps + 1);
}

TEST(TerminalPacing, EmptyPollsTakeTheirPeriodsInFewSleeps) {
  IdleRun run;
  const PaceClock::time_point start = run.now;
  run.Polls(100'000);

  const double seconds = std::chrono::duration<double>(run.now - start).count();
  // Overshoots are made good, not added up; the last polls run up to a
  // slice ahead of their schedule.
  EXPECT_GE(seconds, 27.0 - std::chrono::duration<double>(kIdleSlice).count());
  EXPECT_LE(seconds, 27.1);
  EXPECT_GE(run.shortestSleep, kIdleSlice - kIdlePollPeriod);
  EXPECT_LE(run.sleeps, std::chrono::seconds(27) / kIdleSlice + 1);  // one per slice
}

TEST(TerminalPacing, AStallOrAResetEarnsNoBurstOfPolls) {
  // Each poll of the run costs 300 ns of the slice.
  const long pollsPerSlice = kIdleSlice / (kIdlePollPeriod - nanoseconds(300)) + 1;
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "stall");
    IdleRun run;
    run.Polls(1000);
    run.now += hours(1);
    if (reset) run.pacer.Reset();

    long freePolls = 0;
    while (!run.pacer.Poll([&run] { return run.now; })) {
      run.now += nanoseconds(300);
      ++freePolls;
    }
    // Beyond one slice, at most the polls given before the stall without
    // asking the clock.
    EXPECT_LE(freePolls, pollsPerSlice + (reset ? 0 : kPollsPerClockReading - 1));
    EXPECT_GE(freePolls, pollsPerSlice - 2);
  }
}

}  // namespace
}  // namespace terminal
