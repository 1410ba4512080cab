/*
 * Checks the painted main screen cell by cell against a second description of the floppy-disk
 * picture, and its texts row by row. The tests call PaintMainScreen directly on the fixture's
 * fresh console and then read colours, characters and cursor from the screen model. The status
 * line is the part that varies with MenuState, through screenSaverOn.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/main_screen.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace menu_testing;

class MenuMainScreen : public MenuFixture {};

// The colours of every cell as the floppy-disk picture lays them out.
Colours PictureColours(int row, int column) {
  // Pairs are foreground, then background. The areas overlap, so the order of the tests decides:
  // the label lies inside the body and is tested before it. A window cell such as row 16, column
  // 35 is excluded from the shutter and falls through to the body's colours.
  if (row == 1) return {1, 3};
  if (row == 2) return {4, 7};
  const bool inBody = row >= 6 && row <= 18 && column >= 25 && column <= 55;
  const bool inLabel = row >= 6 && row <= 13 && column >= 27 && column <= 52;
  const bool inShutter = row >= 15 && row <= 18 && column >= 31 && column <= 45;
  const bool inWindow = (row == 16 || row == 17) && column >= 33 && column <= 37;
  if (inLabel) return {1, 7};
  if (inShutter && !inWindow) return {6, 3};
  if (inBody) return {7, 6};
  return {3, 1};
}

// Inner spaces are kept; a blank line gives an empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Spaces before are half the leftover, rounded down; the rest come after.
void ExpectCentred(const std::string& line, std::size_t width) {
  // ASSERT_EQ leaves only this helper, not the test that calls it. For a text of 5 in a width of
  // 26 the leftover is 21, so 10 spaces come before and 11 after.
  ASSERT_EQ(line.size(), width);
  const std::string text = Trimmed(line);
  const std::size_t before = line.find_first_not_of(' ');
  EXPECT_EQ(before, (width - text.size()) / 2) << '"' << line << '"';
}

TEST_F(MenuMainScreen, EveryCellHasThePictureColours) {
  PaintMainScreen();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(ColoursAt(Screen(), row, column), PictureColours(row, column))
          << "row " << row << ", column " << column;
    }
  }
}

TEST_F(MenuMainScreen, TextsStandInTheirRows) {
  PaintMainScreen();
  EXPECT_TRUE(ShowsMainScreenBar(Screen()));
  // One space and 19 characters of status, then 60 spaces, fill the 80 columns.
  EXPECT_EQ(RowText(Screen(), 23), " Screen Saver On (S)" + std::string(60, ' '));
  const std::string blankRow(80, ' ');
  for (int row : {3, 4, 5, 19, 20, 21, 22, 24, 25}) EXPECT_EQ(RowText(Screen(), row), blankRow);
  for (int row : {6, 9, 11, 13, 14, 16, 17}) {
    EXPECT_EQ(RowText(Screen(), row, 25, 55), std::string(31, ' ')) << "row " << row;
  }
  // Half blocks in columns 33 to 37: the lower half here and the upper half in row 18. Their
  // foreground, 6, is the body's background, so the window looks half a row taller at each end.
  EXPECT_EQ(RowText(Screen(), 15, 31, 45), "  \xDC\xDC\xDC\xDC\xDC        ");
  EXPECT_EQ(RowText(Screen(), 18, 31, 45), "  \xDF\xDF\xDF\xDF\xDF        ");
  for (int row = 6; row <= 18; ++row) {
    EXPECT_EQ(RowText(Screen(), row, 1, 24), std::string(24, ' ')) << "row " << row;
    EXPECT_EQ(RowText(Screen(), row, 56, 80), std::string(25, ' ')) << "row " << row;
  }
}

TEST_F(MenuMainScreen, TitleLineIsCentredInTheFullRow) {
  PaintMainScreen();
  const std::string title = RowText(Screen(), 1);
  ExpectCentred(title, 80);
  const std::string text = Trimmed(title);
  // rfind with position 0 can match only at the start. Issue number and date are not pinned; a
  // digit somewhere is enough.
  EXPECT_EQ(text.rfind("Vorlandt Quintabox   Issue ", 0), 0u) << text;
  EXPECT_NE(text.find_first_of("0123456789"), std::string::npos) << "issue number and date";
}

TEST_F(MenuMainScreen, LogoLinesSpellTheNamesCentredOnTheLabel) {
  PaintMainScreen();
  const std::string lines[] = {RowText(Screen(), 7, 27, 52), RowText(Screen(), 8, 27, 52),
                               RowText(Screen(), 10, 27, 52), RowText(Screen(), 12, 27, 52)};
  for (const std::string& line : lines) ExpectCentred(line, 26);
  EXPECT_EQ(Trimmed(lines[0]) + Trimmed(lines[1]), "VORLANDT");
  EXPECT_EQ(Trimmed(lines[2]) + " " + Trimmed(lines[3]), "Q U I N T A B O X");
}

// Any value other than 1 tested here reads as off. "Off(S)" is as long as "On (S)", so the line
// keeps its width.
TEST_F(MenuMainScreen, StatusShowsOnOnlyForOne) {
  for (float value : {0.0f, 2.0f, -1.0f}) {
    MenuState.screenSaverOn = value;
    PaintMainScreen();
    EXPECT_EQ(RowText(Screen(), 23, 1, 21), " Screen Saver Off(S) ") << value;
  }
}

// Output that follows without its own Locate and SetColour starts from this position in these
// colours.
TEST_F(MenuMainScreen, EndsBrownOnCyanAtTheStartOfRow18) {
  PaintMainScreen();
  EXPECT_EQ(Screen().Foreground(), 6);
  EXPECT_EQ(Screen().Background(), 3);
  EXPECT_EQ(Screen().CursorRow(), 18);
  EXPECT_EQ(Screen().CursorColumn(), 1);
}

TEST_F(MenuMainScreen, RepaintsOverAnythingTheSameScreen) {
  PaintMainScreen();
  // A copy, not a reference, because Screen() refers to the live model that the second painting
  // changes.
  const console::ScreenModel first = Screen();
  SetColour(2, 5);
  ClearScreen();
  PrintLine("left over");
  PaintMainScreen();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(Screen().At(row, column), first.At(row, column))
          << "row " << row << ", column " << column;
    }
  }
}

}  // namespace
