// What the program's screens should look like, cell by cell, in PC colours,
// and the comparison of such a picture with what the terminal shows.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/prelude.h"
#include "tests/pty/pty_session.h"
#include "tests/support/screen_text.h"

namespace e2e {

// Colour numbers of the PC palette.
enum Pc { kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6, kWhite = 7 };

// Where the program's 80 x 25 screen stands on a terminal: centred, its top
// row at floor((rows - 25) / 2) + 1 and its left column at
// floor((columns - 80) / 2) + 1; on 24 rows, row 25 is not shown. With
// `topLeft`, in the top-left corner, as commands and the last lines are.
struct Placement {
  int top = 0;   // terminal rows above the screen
  int left = 0;  // terminal columns left of it
  int rows = 25;
};
Placement PlacementOn(int terminalRows, int terminalColumns, bool topLeft = false);

class Picture {
 public:
  // Every cell: glyph, foreground and background left open.
  Picture() = default;

  // Blanks on `background`. A blank's foreground cannot be seen and is not
  // compared.
  void Blank(int top, int left, int bottom, int right, int background);
  // Colours of a rectangle whose text is checked elsewhere; the foreground is
  // compared wherever the terminal shows a visible glyph.
  void Colour(int top, int left, int bottom, int right, int foreground, int background);
  // UTF-8 text, one code point per cell, from `row`, `column`.
  void Text(int row, int column, std::string_view text, int foreground, int background);

  // Every cell of `glyph` shows `shownAs` instead, as in a character set
  // that lacks the glyph.
  void ShowGlyphAs(std::string_view glyph, std::string_view shownAs);

  // "row,column: ..." for each cell that differs, at most `limit` of them,
  // with the picture where the program puts its screen on that terminal;
  // every cell around it must be blank, in black or the default colours.
  std::vector<std::string> Differences(const testing_support::VtermScreen& terminal,
                                       const Placement& where, std::size_t limit = 20) const;
  // The same, centred on the session's terminal.
  std::vector<std::string> Differences(const PtySession& session, std::size_t limit = 20) const;

 private:
  struct Cell {
    std::optional<std::string> glyph;
    std::optional<int> foreground;
    std::optional<int> background;
  };
  std::array<std::array<Cell, 80>, 25> cells_{};
};

Picture MainScreen(bool saverOn = true);
// What quitting leaves: "Vorlandt" alone on a black screen, in the
// terminal's top-left corner.
Picture SignOff();

// The pull-down of menu 1 (Games) to 5 (Exit) with item `selected`
// highlighted, painted over `picture`.
void PaintPullDown(Picture& picture, int menu, int selected);
// The main screen with that pull-down open.
Picture WithPullDown(int menu, int selected, bool saverOn = true);
void PaintQuitBox(Picture& picture);
// The documents dialog's question with its shadow.
void PaintDocumentsPanel(Picture& picture);
void PaintHelpPanel(Picture& picture);

// The 66-character lines of the Help panel, rows 7 to 20.
std::vector<std::string> HelpLines();

// Reads output until the terminal shows the picture, or the time runs out.
::testing::AssertionResult WaitForPicture(PtySession& session, const Picture& picture,
                                          testing_support::Milliseconds timeout =
                                              testing_support::kWait);
// The picture's differences from what a terminal shows, for a failure
// message, with the terminal's text.
::testing::AssertionResult PictureFailure(const Picture& picture,
                                          const testing_support::VtermScreen& terminal,
                                          const Placement& where, const std::string& shownText);

// The same at a given place on the terminal.
::testing::AssertionResult WaitForPictureAt(PtySession& session, const Picture& picture,
                                            const Placement& where);

// Every glyph and colour of the screen, for comparing two moments.
std::string Snapshot(const PtySession& session);

// The cells that `Snapshot` found different, for a failure message.
::testing::AssertionResult SameScreen(const PtySession& session, const std::string& before);

}  // namespace e2e
