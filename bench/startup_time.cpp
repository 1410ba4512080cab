// Time from starting the program to its first screen being whole on the
// terminal, beside the ncurses painter of the same screen: each started in
// turn in a pseudo-terminal of the same size, runs interleaved so that a
// machine that speeds up or slows down meanwhile weighs on both alike.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "tests/pty/pty_session.h"

namespace {

using testing_support::PtySession;
using testing_support::SessionOptions;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 41;

bool FirstScreenShows(const PtySession& session) {
  return session.RowText(23, 2, 20) == "Screen Saver On (S)" && session.Screen().Text(18, 37) == "▀";
}

// Milliseconds from the start to the first screen; none when it never came.
std::optional<double> TimeToFirstScreen(const SessionOptions& options) {
  PtySession session(options);
  if (!session.WaitFor([&] { return FirstScreenShows(session); })) return std::nullopt;
  return std::chrono::duration<double, std::milli>(Clock::now() - session.StartTime()).count();
}

}  // namespace

int main() {
  SessionOptions ncurses;
  ncurses.program = QUORBELTA_NCURSES_SCREEN;
  const SessionOptions ours;
  std::vector<double> ourTimes, theirTimes, ratios;
  // One round of each first, not counted: the files both read come into
  // the page cache.
  TimeToFirstScreen(ours);
  TimeToFirstScreen(ncurses);
  for (int round = 0; round < kRounds; ++round) {
    // Which goes first alternates, so that neither always follows the other.
    const bool oursFirst = round % 2 == 0;
    const std::optional<double> first = TimeToFirstScreen(oursFirst ? ours : ncurses);
    const std::optional<double> second = TimeToFirstScreen(oursFirst ? ncurses : ours);
    const std::optional<double> mine = oursFirst ? first : second;
    const std::optional<double> theirs = oursFirst ? second : first;
    if (!mine || !theirs) {
      bench::Row("time to the first screen", "n/a (a first screen never came)", "<= 1.0 x ncurses");
      return 1;
    }
    ourTimes.push_back(*mine);
    theirTimes.push_back(*theirs);
    ratios.push_back(*mine / *theirs);
  }
  bench::Row("time to the first screen",
             bench::Decimal(bench::Median(ourTimes), 2) + " ms, " + bench::Decimal(bench::Median(ratios), 2) +
                 " x ncurses (" + bench::Decimal(bench::Median(theirTimes), 2) + " ms), median of " +
                 std::to_string(kRounds) + " pairs",
             "<= 1.0 x ncurses");
  return 0;
}
