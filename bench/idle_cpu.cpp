// What the program costs while the main screen waits for keys: how often it
// wakes up (voluntary context switches) and the processor time it takes;
// beside the ncurses painter of the same screen, which blocks in read().
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "bench/figures.h"
#include "bench/ncurses_screen.h"
#include "tests/pty/pty_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::Milliseconds;
using testing_support::PtySession;

constexpr Milliseconds kWindow{20'000};

struct Costs {
  long long wakeups = 0;     // voluntary context switches
  long long cpuNanoseconds = 0;
};

std::optional<Costs> ReadCosts(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  Costs costs;
  std::ifstream status(proc + "/status");
  bool found = false;
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    if (name == "voluntary_ctxt_switches:") found = static_cast<bool>(fields >> costs.wakeups);
  }
  // The first field of schedstat: time on a processor, in nanoseconds.
  std::ifstream schedstat(proc + "/schedstat");
  if (!found || !(schedstat >> costs.cpuNanoseconds)) return std::nullopt;
  return costs;
}

struct Idle {
  double wakeupsPerSecond;
  double cpuPercent;
};

// Lets the session's program sit idle for the window, reading its output.
std::optional<Idle> MeasureIdle(PtySession& session) {
  session.WaitUntilQuiet(Milliseconds(1000));
  const auto before = ReadCosts(session.Pid());
  const auto start = Clock::now();
  session.Pump(kWindow);
  const auto after = ReadCosts(session.Pid());
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!before || !after) return std::nullopt;
  return Idle{static_cast<double>(after->wakeups - before->wakeups) / seconds,
              100.0 * static_cast<double>(after->cpuNanoseconds - before->cpuNanoseconds) / 1e9 /
                  seconds};
}

std::string Beside(const std::optional<Idle>& ours, const std::optional<Idle>& reference,
                   double Idle::*figure, int digits, const std::string& unit) {
  if (!ours) return "n/a";
  std::string text = bench::Decimal((*ours).*figure, digits) + unit;
  if (reference) text += ", ncurses " + bench::Decimal((*reference).*figure, digits) + unit;
  return text;
}

}  // namespace

int main() {
  const std::optional<Idle> reference = bench::MeasureNcursesScreen([](PtySession& session) {
    std::optional<Idle> idle;
    if (session.WaitFor([&] { return session.RowText(23, 2, 20) == "Screen Saver On (S)"; })) {
      idle = MeasureIdle(session);
    }
    return idle;
  });

  PtySession session;
  std::optional<Idle> ours;
  if (session.WaitFor([&] { return session.RowText(23, 2, 20) == "Screen Saver On (S)"; })) {
    // The saver switched off, so that it cannot start within the window.
    session.Send("S");
    if (session.WaitFor([&] { return session.RowText(23, 2, 20) == "Screen Saver Off(S)"; })) {
      ours = MeasureIdle(session);
    }
  }
  bench::Row("idle wakeups a second, main screen", Beside(ours, reference, &Idle::wakeupsPerSecond, 2, ""),
             "<= 2");
  bench::Row("CPU while idle, share of one core", Beside(ours, reference, &Idle::cpuPercent, 3, " %"),
             "<= 0.05 %");
}
