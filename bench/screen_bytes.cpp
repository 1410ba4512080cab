// Bytes the program sends to the terminal for the first screen and for
// single keys on it: the diffing renderer should send only what changed.
#include <functional>
#include <optional>
#include <string>

#include "bench/figures.h"
#include "tests/pty/pty_session.h"

namespace {

using testing_support::Milliseconds;
using testing_support::PtySession;
namespace keys = testing_support::keys;

constexpr Milliseconds kSettle{300};
constexpr int kRed = 4;

bool Highlighted(const PtySession& session, int row, int column) {
  return session.ColoursAt(row, column).background == kRed;
}

// Bytes sent from the keys until the screen is ready and output has settled.
std::optional<unsigned long long> BytesFor(PtySession& session, std::string_view keysToSend,
                                           const std::function<bool()>& ready) {
  session.WaitUntilQuiet(kSettle);
  const auto before = session.BytesReceived();
  session.Send(keysToSend);
  if (!session.WaitFor(ready)) return std::nullopt;
  session.WaitUntilQuiet(kSettle);
  return session.BytesReceived() - before;
}

// Brings the program to a state before a measurement; false when it never
// got there.
bool Prepare(PtySession& session, std::initializer_list<std::string_view> keysToSend,
             const std::function<bool()>& ready) {
  for (std::string_view key : keysToSend) session.Send(key);
  return session.WaitFor(ready);
}

}  // namespace

int main() {
  PtySession session;
  const auto always = [] { return true; };

  std::optional<unsigned long long> first;
  if (session.WaitFor([&] {
        return session.RowText(23, 2, 20) == "Screen Saver On (S)" &&
               session.Screen().Text(18, 37) == "▀";
      })) {
    session.WaitUntilQuiet(kSettle);
    first = session.BytesReceived();
  }
  bench::Row("bytes for the first screen", bench::Count(first), "< 3,000");

  bench::Row("bytes for S (status line only)",
             bench::Count(BytesFor(session, "S",
                                   [&] { return session.RowText(23, 2, 20) == "Screen Saver Off(S)"; })),
             "< 80");

  bench::Row("bytes for Esc on the main screen", bench::Count(BytesFor(session, keys::kEsc, always)),
             "0");

  std::optional<unsigned long long> down;
  if (Prepare(session, {"D", keys::kDown, keys::kDown, keys::kDown},
              [&] { return Highlighted(session, 7, 26); })) {
    down = BytesFor(session, keys::kDown, [&] { return Highlighted(session, 8, 26); });
  }
  bench::Row("bytes for Down in Documents (item 4 to 5)", bench::Count(down), "< 200");

  std::optional<unsigned long long> letter;
  if (Prepare(session, {keys::kEsc, "G"}, [&] { return Highlighted(session, 4, 3); })) {
    letter = BytesFor(session, "X", always);
  }
  bench::Row("bytes for X with Games open", bench::Count(letter), "0");

  std::optional<unsigned long long> help;
  if (Prepare(session, {keys::kEsc, "H"}, [&] { return Highlighted(session, 4, 19); })) {
    help = BytesFor(session, keys::kEnter, [&] { return session.RowText(7, 40, 43) == "HELP"; });
  }
  bench::Row("bytes for opening the Help panel", bench::Count(help), "none set");
}
