// Bytes the program sends to the terminal for its first screen and for
// single keys, in an 80 x 25 pseudo-terminal with TERM=xterm-256color, in
// 16 colours (QUORBELTA_COLOURS=16) and beside them in the other depths and
// without bce (TERM=screen); and,
// side by side, a small program that paints the same main screen through
// ncurses' optimising output, for the transitions both have.
#include <functional>
#include <optional>
#include <string>

#include "bench/colour_setting.h"
#include "bench/figures.h"
#include "tests/pty/pty_session.h"

namespace {

using testing_support::Milliseconds;
using testing_support::PtySession;
using testing_support::SessionOptions;
namespace sent = testing_support::sent;

using Bytes = std::optional<unsigned long long>;

constexpr Milliseconds kSettle{300};
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kRed = 4;

bool Highlighted(const PtySession& session, int row, int column) {
  return session.ColoursAt(row, column).background == kRed;
}

// Bytes sent from the keys until the screen is ready and output has settled.
Bytes BytesFor(PtySession& session, std::string_view keysToSend, const std::function<bool()>& ready) {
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

Bytes FirstScreen(PtySession& session) {
  if (!session.WaitFor([&] {
        return session.RowText(23, 2, 20) == "Screen Saver On (S)" &&
               session.Screen().Text(18, 37) == "▀";
      })) {
    return std::nullopt;
  }
  session.WaitUntilQuiet(kSettle);
  return session.BytesReceived();
}

// "754, 0.52 x ncurses (1441)"
std::string Beside(Bytes ours, Bytes reference) {
  std::string text = bench::Count(ours);
  if (ours && reference && *reference > 0) {
    text += ", " + bench::Decimal(static_cast<double>(*ours) / static_cast<double>(*reference), 2) +
            " x ncurses (" + std::to_string(*reference) + ")";
  }
  return text;
}

struct Reference {
  Bytes firstScreen, saverSwitch, documentsDown;
};

// The ncurses painter takes the program's keys.
Reference MeasureReference() {
  Reference reference;
#ifdef QUORBELTA_NCURSES_SCREEN
  SessionOptions options;
  options.program = QUORBELTA_NCURSES_SCREEN;
  PtySession session(options);
  reference.firstScreen = FirstScreen(session);
  reference.saverSwitch =
      BytesFor(session, "S", [&] { return session.RowText(23, 2, 20) == "Screen Saver Off(S)"; });
  if (Prepare(session, {"D", sent::kDown, sent::kDown, sent::kDown}, [&] { return Highlighted(session, 7, 26); })) {
    reference.documentsDown = BytesFor(session, sent::kDown, [&] { return Highlighted(session, 8, 26); });
  }
  session.Send("Q");
  session.Send("Y");
#endif
  return reference;
}

struct Closes {
  Bytes help, about, install, backspace;
};

// Closing the Help and the About panel with a key, Backspace at the end of
// the install line's text, and Enter on the emptied line.
Closes MeasureCloses(const SessionOptions& options) {
  PtySession session(options);
  Closes closes;
  const auto deskAt = [&](int row, int column) {
    return [&session, row, column] { return session.ColoursAt(row, column).background == kBlue; };
  };
  if (!FirstScreen(session)) return closes;
  if (Prepare(session, {"H", sent::kEnter}, [&] { return session.RowText(7, 40, 43) == "HELP"; })) {
    closes.help = BytesFor(session, "x", deskAt(10, 12));
  }
  if (Prepare(session, {"H", sent::kDown, sent::kEnter},
              [&] { return session.ColoursAt(10, 12).background == kGreen; })) {
    closes.about = BytesFor(session, "x", deskAt(10, 12));
  }
  // One key at a time, each shown before the next, as a person types.
  if (Prepare(session, {sent::kEsc, "G", sent::kEnter}, [&] { return session.RowText(11, 37, 43) == "INSTALL"; }) &&
      Prepare(session, {"a"}, [&] { return session.RowText(16, 20, 21) == "a "; }) &&
      Prepare(session, {"b"}, [&] { return session.RowText(16, 20, 21) == "ab"; })) {
    closes.backspace = BytesFor(session, "\x7f", [&] { return session.RowText(16, 20, 21) == "a "; });
    if (Prepare(session, {"\x7f"}, [&] { return session.RowText(16, 20, 20) == " "; })) {
      closes.install = BytesFor(session, sent::kEnter, deskAt(16, 20));
    }
  }
  return closes;
}

}  // namespace

int main() {
  const Reference reference = MeasureReference();
  const auto always = [] { return true; };

  PtySession session(bench::InColours("16"));
  bench::Row("bytes for the first screen, 16 colours",
             Beside(FirstScreen(session), reference.firstScreen), "<= 900, <= 0.62 x ncurses");

  bench::Row("bytes for S (status line only)",
             Beside(BytesFor(session, "S",
                             [&] { return session.RowText(23, 2, 20) == "Screen Saver Off(S)"; }),
                    reference.saverSwitch),
             "<= 26");

  // Both draw the terminal whole, as the first screen does.
  bench::Row("bytes for Esc on the main screen", bench::Count(BytesFor(session, sent::kEsc, always)),
             "<= 900");
  bench::Row("bytes for Ctrl+L on the main screen", bench::Count(BytesFor(session, "\x0c", always)),
             "<= 900");

  Bytes down;
  if (Prepare(session, {"D", sent::kDown, sent::kDown, sent::kDown},
              [&] { return Highlighted(session, 7, 26); })) {
    down = BytesFor(session, sent::kDown, [&] { return Highlighted(session, 8, 26); });
  }
  bench::Row("bytes for Down in Documents (item 4 to 5)", Beside(down, reference.documentsDown),
             "<= 86");

  bench::Row("bytes for Esc closing Documents",
             bench::Count(BytesFor(session, sent::kEsc,
                                   [&] { return session.ColoursAt(4, 26).background == kBlue; })),
             "<= 150");

  Bytes letter;
  if (Prepare(session, {"G"}, [&] { return Highlighted(session, 4, 3); })) {
    letter = BytesFor(session, "X", always);
  }
  bench::Row("bytes for X with Games open", bench::Count(letter), "0");

  Bytes help;
  if (Prepare(session, {sent::kEsc, "H"}, [&] { return Highlighted(session, 4, 19); })) {
    help = BytesFor(session, sent::kEnter, [&] { return session.RowText(7, 40, 43) == "HELP"; });
  }
  bench::Row("bytes for opening the Help panel", bench::Count(help), "<= 900");

  const Closes xterm = MeasureCloses(bench::InColours("16"));
  const Closes table256 = MeasureCloses(bench::InColours("256"));
  SessionOptions screenOptions;
  screenOptions.term = "screen";
  const Closes screen = MeasureCloses(screenOptions);
  const auto beside = [](Bytes xtermBytes, Bytes table, Bytes noErase) {
    return bench::Count(xtermBytes) + "; 256 colours " + bench::Count(table) + ", without bce (TERM=screen) " +
           bench::Count(noErase);
  };
  bench::Row("bytes for closing the Help panel", beside(xterm.help, table256.help, screen.help), "<= 690");
  bench::Row("bytes for closing the About panel", beside(xterm.about, table256.about, screen.about),
             "<= 720");
  bench::Row("bytes for Enter on an empty install line", beside(xterm.install, table256.install, screen.install),
             "<= 470");
  bench::Row("bytes for Backspace at the end of the line editor's text",
             beside(xterm.backspace, table256.backspace, screen.backspace), "<= 4");

  PtySession table(bench::InColours("256"));
  bench::Row("bytes for the first screen, 256 colours", bench::Count(FirstScreen(table)), "<= 850");
  SessionOptions trueColour;
  trueColour.trueColour = true;
  PtySession rgb(trueColour);
  bench::Row("bytes for the first screen, 24-bit colour", bench::Count(FirstScreen(rgb)),
             "<= 1,600");
  PtySession mono(bench::InColours("mono"));
  bench::Row("bytes for the first screen, no colours", bench::Count(FirstScreen(mono)), "none set");
}
