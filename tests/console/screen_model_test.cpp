/*
 * Drives a ScreenModel of 25 rows by 80 columns through its writing, cursor, colour and scrolling
 * calls and reads the cells back as text and colours. Two ways of output are told apart: WriteText
 * and LineEnd paint with the current pair and scroll rows 1 to 24 only, while PlainWrite and
 * PlainLineEnd keep the colours of the cells and scroll all 25 rows. Each test builds its own
 * model, so no state passes between them.
 */
#include "console/screen_model.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_text.h"

namespace {

using console::Cell;
using console::ScreenModel;
using testing_support::Colours;
using testing_support::ColoursAt;
using testing_support::Padded;
using testing_support::RowText;

// Twelve characters: from column 69 the text ends exactly at column 80, from column 70 it is one
// too long.
const std::string kTwelve = "SCREEN SAVER";

// Each row starts with its number, so scrolling shows where rows went.
ScreenModel NumberedRows() {
  ScreenModel screen;
  for (int row = 1; row <= 25; ++row) {
    // The cursor is placed for each row because LineEnd scrolls at row 24 and would never reach
    // row 25.
    screen.MoveCursor(row, 1);
    screen.WriteText("row " + std::to_string(row));
  }
  return screen;
}


TEST(ConsoleScreenModel, StartsClearedWhiteOnBlackAtTheTopLeft) {
  const ScreenModel screen;
  EXPECT_TRUE(testing_support::AllColours(screen, 1, 1, 25, 80, Colours{7, 0}));
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowText(screen, row), std::string(80, ' '));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.Shape(), console::TextCursor::kHidden);
}

TEST(ConsoleScreenModel, FitTestAtColumns69And70) {
  ScreenModel screen;
  screen.MoveCursor(10, 69);
  screen.WriteText(kTwelve);
  EXPECT_EQ(RowText(screen, 10, 69, 80), kTwelve);
  EXPECT_EQ(screen.CursorRow(), 10);
  // Filling column 80 leaves the cursor on its row, with kFullRowColumn as the mark of a full row;
  // the move to the next row waits for more output or a line end.
  EXPECT_EQ(screen.CursorColumn(), console::kFullRowColumn);

  ScreenModel moved;
  moved.MoveCursor(10, 70);
  moved.WriteText(kTwelve);
  // Text that does not fit moves on whole: row 10 stays blank although 11 of the 12 characters had
  // room there.
  EXPECT_EQ(RowText(moved, 10), std::string(80, ' '));
  EXPECT_EQ(RowText(moved, 11, 1, 12), kTwelve);
  EXPECT_EQ(moved.CursorRow(), 11);
  EXPECT_EQ(moved.CursorColumn(), 13);
}

TEST(ConsoleScreenModel, LongTextRunsOnWithoutALineEnd) {
  ScreenModel screen;
  screen.MoveCursor(3, 1);
  // 82 characters fit in no row, so the text is split: 80 on row 3 and two on row 4, which leaves
  // the cursor at column 3.
  screen.WriteText(std::string(80, 'a') + "bc");
  EXPECT_EQ(RowText(screen, 3), std::string(80, 'a'));
  EXPECT_EQ(RowText(screen, 4, 1, 3), "bc ");
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorColumn(), 3);
}

TEST(ConsoleScreenModel, FullRowLineEndMovesOnlyOnce) {
  ScreenModel screen = NumberedRows();
  screen.MoveCursor(1, 1);
  screen.WriteText(std::string(80, 'x'));
  EXPECT_EQ(screen.CursorColumn(), console::kFullRowColumn);
  // The move to row 2 is still pending here, and LineEnd makes just that one. A second move would
  // leave a blank line after every full row.
  screen.LineEnd();
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(RowText(screen, 2), Padded("row 2", 80));
}

TEST(ConsoleScreenModel, FullRowSendsTheNextCharacterOn) {
  ScreenModel screen;
  screen.WriteText(std::string(80, 'x'));
  screen.WriteText("y");
  EXPECT_EQ(RowText(screen, 2, 1, 2), "y ");
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 2);
}

TEST(ConsoleScreenModel, EmptyTextWhenRowIsFullThenLineEnd) {
  ScreenModel screen;
  screen.MoveCursor(5, 1);
  screen.WriteText(std::string(80, 'x'));
  // Empty text must not set off the pending move, or the LineEnd below would end on row 7.
  screen.WriteText("");
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorColumn(), console::kFullRowColumn);
  screen.LineEnd();
  EXPECT_EQ(screen.CursorRow(), 6);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

struct ScrollCase {
  const char* name;
  // Row 24 is the last row that scrolls, row 25 the fixed one below it.
  int row;
};

class ConsoleScreenModelScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ConsoleScreenModelScroll, LineEndScrolls) {
  ScreenModel screen = NumberedRows();
  // A pair other than the starting 7, 0, so that row 24 shows whether the scrolled-in row took the
  // current colours.
  screen.SetColourPair(2, 5);
  screen.MoveCursor(GetParam().row, 10);
  screen.WriteText("text");
  screen.LineEnd();
  for (int row = 1; row <= 22; ++row) {
    // Padding before the cut makes each expected text six characters long, "row 2 " as well as
    // "row 10".
    EXPECT_EQ(RowText(screen, row, 1, 6), Padded("row " + std::to_string(row + 1), 80).substr(0, 6));
  }
  EXPECT_EQ(RowText(screen, 24), std::string(80, ' '));
  EXPECT_TRUE(testing_support::AllColours(screen, 24, 1, 24, 80, Colours{2, 5}));
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
  if (GetParam().row == 24) {
    // "row 24" takes columns 1 to 6 and the text starts at column 10, hence three blanks between
    // them.
    EXPECT_EQ(RowText(screen, 23, 1, 13), "row 24   text");
    EXPECT_EQ(RowText(screen, 25), Padded("row 25", 80));
  } else {
    EXPECT_EQ(RowText(screen, 23, 1, 6), "row 24");
    // Row 25 does not scroll, so the text stays there even though the cursor goes to row 24.
    EXPECT_EQ(RowText(screen, 25, 1, 13), "row 25   text");
  }
}

INSTANTIATE_TEST_SUITE_P(FromRow, ConsoleScreenModelScroll,
                         ::testing::Values(ScrollCase{"Row24", 24}, ScrollCase{"Row25", 25}),
                         [](const ::testing::TestParamInfo<ScrollCase>& test) {
                           return std::string(test.param.name);
                         });

TEST(ConsoleScreenModel, TextAtRow25Column70EndsOnRow23) {
  ScreenModel screen;
  screen.MoveCursor(25, 70);
  // The text does not fit from column 70, so the line ends first and the cursor goes to row 24.
  // The text is written there, and the LineEnd below scrolls it up to row 23.
  screen.WriteText(kTwelve);
  screen.LineEnd();
  EXPECT_EQ(RowText(screen, 23), Padded(kTwelve, 80));
  EXPECT_EQ(RowText(screen, 24), std::string(80, ' '));
  EXPECT_EQ(RowText(screen, 25), std::string(80, ' '));
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(ConsoleScreenModel, ClearFillsEveryRowWithTheCurrentPair) {
  ScreenModel screen = NumberedRows();
  screen.SetColourPair(3, 1);
  // Away from the corner, so that the cursor checks below prove that Clear moves it home.
  screen.MoveCursor(12, 40);
  screen.Clear();
  EXPECT_TRUE(testing_support::AllColours(screen, 1, 1, 25, 80, Colours{3, 1}));
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowText(screen, row), std::string(80, ' '));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// A colour pair as the caller sets it, and the blank cell it must produce.
struct ColourCase {
  int foreground;
  int background;
  Cell cell;
};

class ConsoleScreenModelColours : public ::testing::TestWithParam<ColourCase> {};

// The cell takes foreground mod 16, blink for 16 and up, background mod 8;
// written, cleared and scrolled-in cells alike.
TEST_P(ConsoleScreenModelColours, CellsTakeThePair) {
  const ColourCase& colours = GetParam();
  ScreenModel screen;
  screen.SetColourPair(colours.foreground, colours.background);
  // The model gives back the pair unreduced: 20 and 12 stay as they are, though the cell holds 4
  // and 4.
  EXPECT_EQ(screen.Foreground(), colours.foreground);
  EXPECT_EQ(screen.Background(), colours.background);
  screen.Clear();
  EXPECT_EQ(screen.At(25, 80), colours.cell);
  screen.WriteText("A");
  // Writing changes the character code alone; colours and blink must equal those of a cleared
  // cell.
  Cell written = colours.cell;
  written.code = 'A';
  EXPECT_EQ(screen.At(1, 1), written);
  // A line end on row 24 scrolls, so the cell read next was newly filled in.
  screen.MoveCursor(24, 1);
  screen.LineEnd();
  EXPECT_EQ(screen.At(24, 80), colours.cell);
}

// For 20 and 12 the cell gets 20 mod 16 = 4 with blink and 12 mod 8 = 4; 16 and 8 both reduce to
// 0, with only the blink left.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ConsoleScreenModelColours,
    ::testing::Values(ColourCase{7, 0, Cell{' ', 7, 0, false}},
                      ColourCase{15, 7, Cell{' ', 15, 7, false}},
                      ColourCase{16, 8, Cell{' ', 0, 0, true}},
                      ColourCase{20, 12, Cell{' ', 4, 4, true}},
                      ColourCase{31, 15, Cell{' ', 15, 7, true}}));

TEST(ConsoleScreenModel, WriteCharacterMakesNoFitTest) {
  ScreenModel screen;
  screen.MoveCursor(7, 80);
  screen.WriteCharacter('a');
  screen.WriteCharacter('b');
  EXPECT_EQ(RowText(screen, 7, 80, 80), "a");
  EXPECT_EQ(RowText(screen, 8, 1, 1), "b");
  EXPECT_EQ(screen.CursorColumn(), 2);
}

TEST(ConsoleScreenModel, PlainOutputKeepsColoursAndScrolls) {
  ScreenModel screen = NumberedRows();
  screen.MoveCursor(25, 1);
  // Set only to show that it is not used: the written cell must keep 7, 0.
  screen.SetColourPair(2, 5);
  screen.PlainWrite("plain");
  EXPECT_EQ(RowText(screen, 25, 1, 6), "plain5");  // over "row 25"
  EXPECT_EQ(ColoursAt(screen, 25, 1), (Colours{7, 0}));
  // On row 25 a plain line end scrolls the whole screen, so "row 1" is lost and the cursor stays
  // on the bottom row.
  screen.PlainLineEnd();
  EXPECT_EQ(RowText(screen, 24, 1, 6), "plain5");
  EXPECT_EQ(RowText(screen, 25), std::string(80, ' '));
  EXPECT_EQ(RowText(screen, 1, 1, 5), "row 2");
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(ConsoleScreenModel, LineEndFromRow24GoesToRow25) {
  ScreenModel screen = NumberedRows();
  screen.MoveCursor(24, 10);
  // LineEnd would scroll from this row; the plain one just steps down and leaves the text of row
  // 25 alone.
  screen.PlainLineEnd();
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(RowText(screen, 1, 1, 5), "row 1");
  EXPECT_EQ(RowText(screen, 24, 1, 6), "row 24");
  EXPECT_EQ(RowText(screen, 25, 1, 6), "row 25");
}

TEST(ConsoleScreenModel, PlainWriteWrapsAtTheEndOfTheRow) {
  ScreenModel screen;
  screen.SetColourPair(4, 2);
  screen.Clear();
  // The cells hold 4, 2 and the current pair is now 7, 0, so the colours at row 4 tell which of
  // the two the wrapped "d" has.
  screen.SetColourPair(7, 0);
  screen.MoveCursor(3, 78);
  screen.PlainWrite("abcd");
  EXPECT_EQ(RowText(screen, 3, 78, 80), "abc");
  EXPECT_EQ(RowText(screen, 4, 1, 1), "d");
  EXPECT_EQ(ColoursAt(screen, 4, 1), (Colours{4, 2}));
}

TEST(ConsoleScreenModel, GenerationGrowsWithEveryVisibleChange) {
  ScreenModel screen;
  auto generation = screen.Generation();
  // Compares with the number kept at the last call, then stores the new one, so each check covers
  // only the calls since the check before it.
  const auto grew = [&] {
    const bool result = screen.Generation() > generation;
    generation = screen.Generation();
    return result;
  };
  screen.WriteText("a");
  EXPECT_TRUE(grew());
  screen.MoveCursor(2, 2);
  EXPECT_TRUE(grew());
  screen.LineEnd();
  EXPECT_TRUE(grew());
  screen.Clear();
  EXPECT_TRUE(grew());
  screen.PlainWrite("b");
  EXPECT_TRUE(grew());
  screen.PlainLineEnd();
  EXPECT_TRUE(grew());
  // Row 25 is already blank here, yet the call still has to count as a change.
  screen.BlankRow(25);
  EXPECT_TRUE(grew());
  screen.SetTextCursor(console::TextCursor::kBlock);
  EXPECT_TRUE(grew());
}

}  // namespace
