// Starts the program in an 80x25 pseudo-terminal on the sample disk, as the
// end-to-end tests do, types each argument in turn (waiting for the screen
// to change and settle after each; so every argument must change it), and
// prints what the terminal then shows: one line
// per row, each cell as six hex digits of code point, one of foreground and
// one of background, in PC colour numbers, and "_" after an underlined one.
// QUORBELTA_COLOURS is handed on; a cell without colours is drawn as a
// monochrome terminal shows it: light grey on black, bright when bold, the
// two swapped in reverse video.
//
//   screen_cells [KEYS...]      e.g. screen_cells G
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/pty/pty_session.h"

namespace {

using testing_support::Milliseconds;
using testing_support::PtySession;

constexpr Milliseconds kSettle{400};

int Hex(int colour, int fallback) { return colour < 0 ? fallback : colour; }

bool Settled(PtySession& session, std::uint64_t bytesBefore) {
  return session.WaitFor([&] { return session.BytesReceived() > bytesBefore; }) &&
         session.WaitUntilQuiet(kSettle);
}

}  // namespace

int main(int argc, char** argv) {
  testing_support::SessionOptions options;
  if (const char* colours = std::getenv("QUORBELTA_COLOURS")) {
    options.environment["QUORBELTA_COLOURS"] = colours;
  }
  PtySession session(options);
  if (!Settled(session, 0)) return 1;
  for (int index = 1; index < argc; ++index) {
    const std::uint64_t before = session.BytesReceived();
    session.Send(argv[index]);
    if (!Settled(session, before)) return 1;
  }
  for (int row = 1; row <= session.Rows(); ++row) {
    std::string line;
    for (int column = 1; column <= session.Columns(); ++column) {
      const testing_support::VtermScreen::CellView shown = session.Screen().Cell(row, column);
      const char32_t glyph = shown.codePoint;
      testing_support::PcColours colours = session.ColoursAt(row, column);
      if (colours.foreground < 0 && colours.background < 0) {
        colours = {shown.bold ? 15 : 7, 0};
        if (shown.reverse) colours = {0, colours.foreground};
      }
      char cell[32];
      std::snprintf(cell, sizeof cell, "%06X%X%X%s", static_cast<unsigned>(glyph == 0 ? U' ' : glyph),
                    Hex(colours.foreground, 7), Hex(colours.background, 0), shown.underline ? "_" : "");
      line += cell;
    }
    std::puts(line.c_str());
  }
  return 0;
}
