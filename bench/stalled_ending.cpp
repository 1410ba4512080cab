// How soon an ending signal ends the program while the terminal takes no
// output: the program is drawing into a full pseudo-terminal, blocked in a
// write, when SIGTERM, SIGHUP or SIGINT comes. Each trial counts when the
// program is gone within 100 ms and stty -g afterwards is as before.
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "tests/pty/pty_session.h"

int main() {
  using Clock = std::chrono::steady_clock;
  constexpr int kTrials = 20;
  constexpr auto kLimit = std::chrono::milliseconds(100);
  constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
  int gone = 0;
  int settingsBack = 0;
  int stalled = 0;
  std::vector<double> times;
  for (int trial = 0; trial < kTrials; ++trial) {
    testing_support::PtySession session;
    if (!session.WaitForOutput("Screen Saver")) continue;
    session.StallReading(true);
    if (!session.DrawUntilWritesBlock()) continue;
    ++stalled;
    const auto sent = Clock::now();
    session.Signal(kSignals[trial % 3]);
    while (session.Running() && Clock::now() - sent < std::chrono::seconds(2)) ::poll(nullptr, 0, 1);
    const auto took = Clock::now() - sent;
    if (session.Running()) continue;
    times.push_back(std::chrono::duration<double, std::milli>(took).count());
    if (took <= kLimit) ++gone;
    const std::string after = session.Stty();
    session.SetModes(session.ModesBeforeStart());
    if (after == session.Stty()) ++settingsBack;
  }
  const double slowest = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
  const std::string trials = " of " + std::to_string(kTrials);
  bench::Row("ending signal with output stalled: gone within 100 ms",
             std::to_string(gone) + trials + " (slowest " + bench::Decimal(slowest, 1) + " ms" +
                 (stalled < kTrials ? ", " + std::to_string(kTrials - stalled) + " never stalled" : "") + ")",
             "20" + trials);
  bench::Row("ending signal with output stalled: stty -g as before", std::to_string(settingsBack) + trials,
             "20" + trials);
  return gone == kTrials && settingsBack == kTrials ? 0 : 1;
}
