// Processor time the program takes while the main screen waits for keys.
#include <chrono>
#include <string>

#include "bench/figures.h"
#include "tests/pty/pty_session.h"

int main() {
  using testing_support::Milliseconds;
  constexpr Milliseconds kWindow{10'000};

  testing_support::PtySession session;
  const bool ready = session.WaitFor([&] {
    return session.RowText(23, 2, 20) == "Screen Saver On (S)";
  });
  std::string measured = "n/a";
  if (ready) {
    // The saver switched off, so that it cannot start within the window.
    session.Send("S");
    session.WaitFor([&] { return session.RowText(23, 2, 20) == "Screen Saver Off(S)"; });
    session.WaitUntilQuiet(Milliseconds(500));
    const Milliseconds before = session.CpuTime();
    const auto start = std::chrono::steady_clock::now();
    session.Pump(kWindow);
    const Milliseconds used = session.CpuTime() - before;
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    measured = bench::Decimal(100.0 * static_cast<double>(used.count()) / wall.count(), 2) +
               " % (" + std::to_string(used.count()) + " ms in " +
               bench::Decimal(wall.count() / 1000.0, 1) + " s)";
  }
  bench::Row("CPU while idle, share of one core", measured, "<= 2 %");
}
