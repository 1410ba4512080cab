// How soon the screen saver starts on an idle terminal, which gives the rate
// of empty key polls, and what its frames cost.
#include <chrono>
#include <string>
#include <string_view>

#include "bench/colour_setting.h"
#include "bench/figures.h"
#include "tests/pty/pty_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::Milliseconds;

// The saver starts after this many empty polls following start-up.
constexpr double kPollsBeforeSaver = 99'999;
constexpr Milliseconds kSaverLimit{120'000};
constexpr Milliseconds kFrameWindow{3'000};

std::size_t Occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

}  // namespace

int main() {
  testing_support::PtySession session(bench::InColours("16"));
  const bool started = session.WaitFor([&] { return session.FindRow("SCREEN SAVER") != 0; },
                                       kSaverLimit);
  if (!started) {
    bench::Row("time until the saver starts", "n/a (none within 120 s)", "15 to 60 s");
    return 0;
  }
  const std::chrono::duration<double> waited = Clock::now() - session.StartTime();
  bench::Row("time until the saver starts", bench::Decimal(waited.count(), 1) + " s",
             "15 to 60 s");
  bench::Row("empty polls per second", bench::Decimal(kPollsBeforeSaver / waited.count(), 0),
             "1,667 to 6,667");

  const std::size_t from = session.Transcript().size();
  const auto start = Clock::now();
  session.Pump(kFrameWindow);
  const std::chrono::duration<double> spent = Clock::now() - start;
  const std::string_view window = std::string_view(session.Transcript()).substr(from);
  // Each frame writes the moving text once, at its new place.
  const std::size_t frames = Occurrences(window, "SAVER");
  if (frames == 0) {
    bench::Row("saver frames per second", "n/a (no frames)", "10 to 30");
    return 0;
  }
  bench::Row("saver frames per second",
             bench::Decimal(static_cast<double>(frames) / spent.count(), 0), "10 to 30");
  bench::Row("bytes for one saver frame",
             bench::Decimal(static_cast<double>(window.size()) / static_cast<double>(frames), 1),
             "<= 61");
}
