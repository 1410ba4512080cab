/*
 * Checks what RenderPullDown paints for each of the five menus and what it leaves alone. A test
 * sets currentMenu and a selection in MenuState, calls RenderPullDown once and reads the screen
 * back. The expected places come from kMenuColumns in the fixture, the expected texts from the
 * table here. The remaining tests cover the call with no menu open, the main screen painted
 * beneath, and the overlap with the picture.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "menu/pull_down.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace menu_testing;

struct PullDownCase {
  const char* name;
  int menu;
  // What is put into MenuState; `highlighted` is the item that must show for it. The two differ
  // for Exit, where selection 3 still marks the single item.
  float selection;
  int highlighted;
  std::string title;
  // Padded with spaces to the full width of the pull-down, since the padding is coloured too.
  std::vector<std::string> labels;
};

void PrintTo(const PullDownCase& testCase, std::ostream* out) { *out << testCase.name; }

const PullDownCase kPullDowns[] = {
    {"GamesSecondItem", 1, 2, 2, "Games", {"Starquillion", "Hexaflipon  "}},
    {"UtilsLastItem",
     2,
     3,
     3,
     "Utils",
     {"Pixa                ", "Purseminder         ", "Ledgerholm          "}},
    {"HelpFirstItem", 3, 1, 1, "Help", {"Help ", "About"}},
    {"DocumentsLastItem",
     4,
     5,
     5,
     "Documents",
     {"Starquillion        ", "Hexaflipon          ", "Pixa                ",
      "Purseminder         ", "Ledgerholm          "}},
    {"ExitWhateverTheSelection", 5, 3, 1, "Exit", {"Quit"}},
};

class MenuPullDown : public MenuFixture, public ::testing::WithParamInterface<PullDownCase> {};

TEST_P(MenuPullDown, Paints) {
  const PullDownCase& pullDown = GetParam();
  // The table has an unused entry 0, so menu numbers index it directly.
  const auto [column, width] = kMenuColumns[pullDown.menu];
  // Last cell of the title: for Documents 26 + 9 - 1 = 34.
  const int titleEnd = column + static_cast<int>(pullDown.title.size()) - 1;
  MenuState.currentMenu = static_cast<float>(pullDown.menu);
  MenuState.selection[pullDown.menu] = pullDown.selection;

  RenderPullDown();

  EXPECT_EQ(RowText(Screen(), 2, column, titleEnd), pullDown.title);
  EXPECT_TRUE(testing_support::AllColours(Screen(), 2, column, 2, titleEnd, kBlueOnCyan));
  // The marking must stop at the title's edges, so the cells on both sides keep the bar's colours.
  EXPECT_EQ(ColoursAt(Screen(), 2, column - 1), kRedOnWhite);
  EXPECT_EQ(ColoursAt(Screen(), 2, titleEnd + 1), kRedOnWhite);
  EXPECT_TRUE(ShowsMainScreenBar(Screen()));

  // Row 3 is a blank line in the pull-down's colours; the items start in row 4.
  EXPECT_EQ(RowText(Screen(), 3, column, column + width - 1), std::string(width, ' '));
  EXPECT_TRUE(testing_support::AllColours(Screen(), 3, column, 3, column + width - 1, kBlueOnCyan));
  const int items = static_cast<int>(pullDown.labels.size());
  for (int item = 1; item <= items; ++item) {
    const int row = 3 + item;
    const std::string& label = pullDown.labels[item - 1];
    ASSERT_EQ(static_cast<int>(label.size()), width);
    EXPECT_EQ(RowText(Screen(), row, column, column + width - 1), label);
    const Colours expected = item == pullDown.highlighted ? kCyanOnRed : kBlueOnCyan;
    const int last = column + width - 1;
    EXPECT_TRUE(testing_support::AllColours(Screen(), row, column, row, last, expected))
        << "item " << item;
  }
  // The column just right of the pull-down, 46 for Documents, must show neither of its colours in
  // any of its rows.
  for (int row = 3; row <= 3 + items; ++row) {
    EXPECT_NE(ColoursAt(Screen(), row, column + width), kBlueOnCyan) << "row " << row;
    EXPECT_NE(ColoursAt(Screen(), row, column + width), kCyanOnRed) << "row " << row;
  }
  // The row below the last item, row 9 for the five Documents items.
  EXPECT_NE(ColoursAt(Screen(), 4 + items, column), kBlueOnCyan);
  EXPECT_EQ(HighlightedItem(Screen(), pullDown.menu), pullDown.highlighted);
}

INSTANTIATE_TEST_SUITE_P(AllMenus, MenuPullDown, ::testing::ValuesIn(kPullDowns),
                         [](const ::testing::TestParamInfo<PullDownCase>& test) {
                           return std::string(test.param.name);
                         });

class MenuPullDownPainting : public MenuFixture {};

// The generation is compared as well as the text, so the check is not limited to the cells that
// are read.
TEST_F(MenuPullDownPainting, NoMenuOpenLeavesTheScreenUntouched) {
  SetColour(2, 5);
  ClearScreen();
  PrintLine("left as it was");
  const auto generation = Screen().Generation();
  RenderPullDown();
  EXPECT_EQ(Screen().Generation(), generation);
  EXPECT_EQ(RowText(Screen(), 1, 1, 14), "left as it was");
}

// RenderPullDown paints the main screen itself, so a caller need not do so first. Old text in row
// 20, far below the pull-down, must be gone.
TEST_F(MenuPullDownPainting, RepaintsTheMainScreenUnderneath) {
  SetColour(2, 5);
  ClearScreen();
  Locate(20, 1);
  PrintLine("left over");
  MenuState.currentMenu = 1;
  RenderPullDown();
  EXPECT_EQ(RowText(Screen(), 20), std::string(80, ' '));
  EXPECT_EQ(ColoursAt(Screen(), 20, 1), (Colours{3, 1}));
  EXPECT_EQ(RowText(Screen(), 23, 2, 20), "Screen Saver On (S)");
}

TEST_F(MenuPullDownPainting, DocumentsCoverTheTopOfThePicture) {
  MenuState.currentMenu = 4;
  // Item 4 stands in row 3 + 4 = 7, so that row is highlighted and row 8 below it is not.
  MenuState.selection[4] = 4;
  RenderPullDown();
  // Columns 26 to 45 of rows 6 to 8 belong to the pull-down, the picture resumes at 46.
  EXPECT_EQ(ColoursAt(Screen(), 6, 25), (Colours{7, 6}));
  EXPECT_EQ(ColoursAt(Screen(), 6, 46), (Colours{1, 7}));
  EXPECT_EQ(RowText(Screen(), 7, 26, 45), "Purseminder         ");
  EXPECT_EQ(ColoursAt(Screen(), 7, 26), kCyanOnRed);
  EXPECT_EQ(ColoursAt(Screen(), 8, 26), kBlueOnCyan);
}

}  // namespace
