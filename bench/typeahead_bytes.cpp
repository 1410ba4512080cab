// Keys typed ahead in one write, as a paste or a slow link delivers them:
// 10,000 "s" flip the saver switch 10,000 times, each a repaint of the main
// screen, and end where they began; 10,001 end with the switch flipped.
// What the program sends for them in all, and whether the screen ends
// right; beside the ncurses painter of the same screen, whose "s" flips the
// same status line.
#include <optional>
#include <string>
#include <string_view>

#include "bench/colour_setting.h"
#include "bench/figures.h"
#include "bench/ncurses_screen.h"
#include "tests/pty/pty_session.h"

namespace {

using testing_support::Milliseconds;
using testing_support::PtySession;

constexpr Milliseconds kSettle{500};

struct Burst {
  unsigned long long bytes = 0;
  bool endsRight = false;
};

bool SaverSwitchShows(const PtySession& session, bool on) {
  return session.RowText(23, 2, 20) == (on ? "Screen Saver On (S)" : "Screen Saver Off(S)");
}

// The keys in one write once the screen has settled with the switch on;
// then output up to the quiet after the last frame.
std::optional<Burst> MeasureBurst(PtySession& session, std::size_t keys) {
  if (!session.WaitFor([&] { return SaverSwitchShows(session, true); })) return std::nullopt;
  session.WaitUntilQuiet(kSettle);
  const std::size_t from = session.Transcript().size();
  session.Send(std::string(keys, 's'));
  session.WaitUntilQuiet(kSettle);
  Burst burst;
  burst.bytes = session.Transcript().size() - from;
  burst.endsRight = SaverSwitchShows(session, keys % 2 == 0);
  return burst;
}

std::string Describe(const std::optional<Burst>& burst) {
  if (!burst) return "n/a";
  return std::to_string(burst->bytes) + " B, final screen " + (burst->endsRight ? "right" : "WRONG");
}

}  // namespace

int main() {
  const std::optional<Burst> reference =
      bench::MeasureNcursesScreen([](PtySession& session) { return MeasureBurst(session, 10'000); });
  PtySession session(bench::InColours("16"));
  std::string even = Describe(MeasureBurst(session, 10'000));
  if (reference) even += "; ncurses " + Describe(reference);
  bench::Row("10,000 \"s\" in one write", even, "<= 8 KB in all, final screen right");
  // Back on first: the last burst ended with the switch on.
  bench::Row("10,001 \"s\" in one write", Describe(MeasureBurst(session, 10'001)),
             "<= 8 KB in all, final screen right");
}
