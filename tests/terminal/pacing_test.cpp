#include "terminal/pacing.h"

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
      if (const auto until = pacer.Poll(now)) {
        ASSERT_GT(*until, now);
        shortestSleep = std::min(shortestSleep, *until - now);
        ++sleeps;
        now = *until + microseconds(60);
      }
    }
  }
};

TEST(TerminalPacing, HundredThousandEmptyPollsTakeTheirPeriodsInFewSleeps) {
  IdleRun run;
  const PaceClock::time_point start = run.now;
  run.Polls(100'000);

  const double seconds = std::chrono::duration<double>(run.now - start).count();
  EXPECT_NEAR(seconds, 27.0, 0.1);  // overshoots are made good, not added up
  EXPECT_GE(run.shortestSleep, kIdleSlice - kIdlePollPeriod);
  EXPECT_LE(run.sleeps, 27'000'000 / 10'000 + 1);  // one per slice of 10 ms
}

TEST(TerminalPacing, AStallOrAResetEarnsNoBurstOfPollsWithoutPause) {
  const long pollsPerSlice = kIdleSlice / kIdlePollPeriod + 1;
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "stall");
    IdleRun run;
    run.Polls(1000);
    run.now += hours(1);
    if (reset) run.pacer.Reset();

    long freePolls = 0;
    while (!run.pacer.Poll(run.now += nanoseconds(300))) ++freePolls;
    EXPECT_LE(freePolls, pollsPerSlice);
    EXPECT_GE(freePolls, pollsPerSlice - 2);
  }
}

}  // namespace
}  // namespace terminal
