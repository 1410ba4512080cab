#include "terminal/output/cursor_moves.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/pty/vterm_screen.h"

namespace {

using terminal::CursorMoves;
using terminal::CursorPlace;
using terminal::ScreenPlacement;
using testing_support::VtermScreen;

// The shortest move, and the terminal's cursor where it was sent: from a
// known place, from the wait to wrap after a row's last column (column 0),
// and on a screen centred in a larger terminal, whose rows start further
// right than the terminal's.
TEST(CursorMoves, TheShortestWayThere) {
  const ScreenPlacement exact{};
  const ScreenPlacement centred = terminal::PlaceScreen(40, 120, false);
  struct Case {
    const char* what;
    ScreenPlacement placement;
    bool columnAddress;
    CursorPlace from, to;
    std::string sent;
  };
  const Case cases[] = {
      {"down one", exact, false, {3, 40}, {4, 40}, "\n"},
      {"down two and back one", exact, false, {3, 40}, {5, 39}, "\n\n\b"},
      {"down five", exact, false, {3, 40}, {8, 40}, "\x1b[5B"},
      {"up one", exact, false, {3, 40}, {2, 40}, "\x1bM"},
      {"up two", exact, false, {3, 40}, {1, 40}, "\x1b[2A"},
      {"to the next row's start", exact, false, {3, 40}, {4, 1}, "\r\n"},
      {"after the last column", exact, false, {3, 0}, {4, 1}, "\r\n"},
      {"after the last column, to its row's start", exact, false, {3, 0}, {3, 1}, "\r"},
      {"after the last column, further", exact, false, {3, 0}, {4, 30}, "\x1b[4;30H"},
      {"a column address", exact, true, {10, 70}, {11, 9}, "\n\x1b[9G"},
      {"without one", exact, false, {10, 70}, {11, 9}, "\n\x1b[61D"},
      {"unknown", exact, true, {0, 0}, {11, 9}, "\x1b[11;9H"},
      {"centred, to a row's start", centred, true, {5, 30}, {6, 1}, "\n\x1b[29D"},
      {"centred, from a row's start", centred, false, {5, 0}, {6, 2}, "\r\n\x1b[21C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CursorMoves moves(c.placement, c.columnAddress);
    std::string sent;
    moves.Append(sent, c.from, c.to);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(moves.Length(c.from, c.to), sent.size());

    VtermScreen terminal(40, 120);
    std::string start;
    if (c.from.column == 0) {
      // The last column written: the terminal waits to wrap.
      terminal::sequences::AppendCursorPosition(start, c.from.row + c.placement.top, 120);
      start += 'x';
    } else {
      terminal::sequences::AppendCursorPosition(start, c.from.row + c.placement.top,
                                                c.from.column + c.placement.left);
    }
    terminal.Feed(start + sent);
    EXPECT_EQ(terminal.CursorRow(), c.to.row + c.placement.top);
    EXPECT_EQ(terminal.CursorColumn(), c.to.column + c.placement.left);
  }
}

}  // namespace
