/*
 * Opens the Help and About panels on the memory backend and checks what they paint, which key
 * closes them and what they leave of the menu. Both go through the same parametrised tests,
 * described by a PanelCase, and their texts are checked separately. A panel polls until it gets a
 * key, so one is queued before each opening, and the screen kept at that poll is the panel as the
 * user sees it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/activate.h"
#include "actions/help_about.h"
#include "menu/menu_state.h"
#include "menu/pull_down.h"
#include "tests/actions/action_fixture.h"
#include "tests/support/help_text.h"
#include "tests/support/screen_text.h"

namespace {

namespace keys = console::keys;
using console::keys::Extended;
using actions_testing::ActionTest;
using actions_testing::Differences;
using actions_testing::MainScreenAlone;
using actions_testing::PaintPattern;
using testing_support::AllColours;
using testing_support::Colours;
using testing_support::ColoursAt;
using testing_support::RowText;

// As wide as a panel: columns 9 to 74 are 66 columns.
const std::string kBlankLine(66, ' ');

// Index 0 is the panel's top row, screen row 7.
const std::vector<std::string>& kHelpRows = testing_support::ExpectedHelpLines();

struct PanelCase {
  const char* name;
  // A plain function pointer, so that one test body can open either panel.
  void (*open)();
  int bottomRow;  // the panel covers rows 7 to bottomRow, columns 9 to 74
  int background;
  // Has the type it is compared with in MenuState.selection: 1 for Help, 2 for About.
  float helpItem;  // the Help menu's item that opens it
};

const PanelCase kHelp{"Help", HelpPanel, 20, 4, 1};
const PanelCase kAbout{"About", AboutPanel, 22, 2, 2};

void PrintTo(const PanelCase& tested, std::ostream* out) { *out << tested.name; }

class PanelTest : public ActionTest, public ::testing::WithParamInterface<PanelCase> {};

bool InPanel(const PanelCase& panel, int row, int column) {
  return row >= 7 && row <= panel.bottomRow && column >= 9 && column <= 74;
}

// The L that shows of a shadow one row down and one column right of the panel. For Help, with
// bottom row 20, it is column 75 on rows 8 to 21 and row 21 from column 10 to 75; the corner
// belongs to both arms.
bool InShadow(const PanelCase& panel, int row, int column) {
  const int shadowBottom = panel.bottomRow + 1;
  return (column == 75 && row >= 8 && row <= shadowBottom) ||
         (row == shadowBottom && column >= 10 && column <= 75);
}

TEST_P(PanelTest, PaintsItselfAndItsShadowOnly) {
  const PanelCase& panel = GetParam();
  PaintPattern();
  // Copied before the panel opens, as the reference for every cell outside the panel and its
  // shadow.
  const console::ScreenModel before = console::Screen();
  backend.Type({"x"});

  panel.open();

  ASSERT_EQ(backend.asked.size(), 1u);
  const console::ScreenModel& shown = backend.asked.front();
  EXPECT_TRUE(AllColours(shown, 7, 9, panel.bottomRow, 74, Colours{0, panel.background}));
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      if (InPanel(panel, row, column)) continue;
      if (InShadow(panel, row, column)) {
        EXPECT_EQ(shown.At(row, column), (console::Cell{' ', 0, 0, false}))
            << "shadow at row " << row << " column " << column;
      } else {
        EXPECT_EQ(shown.At(row, column), before.At(row, column))
            << "changed at row " << row << " column " << column;
      }
    }
  }
}

// Whatever key comes after any number of empty polls closes the panel, and
// only that key is taken.
TEST_P(PanelTest, AnyKeyClosesItAndTheMenu) {
  const PanelCase& panel = GetParam();
  // Special keys such as kUp start with a null character, so the list holds std::string values; a
  // C string would end at that character.
  for (const std::string& key : {testing_support::kEsc, std::string(" "), testing_support::kEnter,
                                 testing_support::kUp, std::string("x"), std::string("Q"),
                                 Extended(keys::kF1)}) {
    SCOPED_TRACE(testing::PrintToString(key));
    // Closing the panel resets the menu state, so each round has to set it up afresh.
    MenuState.currentMenu = 3;
    MenuState.selection[3] = panel.helpItem;
    // A stale key, which the panel has to overwrite with the one that closed it.
    MenuState.lastKey = "H";
    PaintPattern();
    // Assigning the script also drops the "after" left from the round before. The two empty
    // strings are polls that find no key, so the closing key comes with the third poll and "after"
    // must still be queued.
    backend.script = {"", "", key, "after"};
    backend.polls = 0;

    panel.open();

    EXPECT_EQ(MenuState.lastKey, key);
    // The menu closes with the panel, but its selected item is kept for the next time it is
    // opened.
    EXPECT_EQ(MenuState.currentMenu, 0);
    EXPECT_EQ(MenuState.selection[3], panel.helpItem);
    EXPECT_EQ(backend.polls, 3);
    EXPECT_EQ(backend.script, (std::deque<std::string>{"after"}));
    EXPECT_EQ(Differences(console::Screen(), MainScreenAlone()), "");
  }
}

// Opened from the Help pull-down, the panel leaves the pull-down above it
// in view, its item highlighted.
TEST_P(PanelTest, LeavesTheHelpPullDownInView) {
  const PanelCase& panel = GetParam();
  MenuState.currentMenu = 3;
  MenuState.selection[3] = panel.helpItem;
  // Activate does not get a pull-down drawn for it here, so the picture to compare with has to be
  // painted first.
  RenderPullDown();
  const console::ScreenModel before = console::Screen();
  backend.Type({" "});

  Activate();

  ASSERT_EQ(backend.asked.size(), 1u);
  const console::ScreenModel& shown = backend.asked.front();
  // The panel starts on row 7, so rows 1 to 6 must come through with text and colours unchanged.
  for (int row = 1; row <= 6; ++row) {
    EXPECT_EQ(RowText(shown, row), RowText(before, row)) << "row " << row;
    for (int column = 1; column <= console::kColumns; ++column) {
      EXPECT_EQ(ColoursAt(shown, row, column), ColoursAt(before, row, column));
    }
  }
  // The items are one row apart. "Help" is padded to five characters because columns 19 to 23 are
  // read for both.
  const int itemRow = panel.helpItem == 1 ? 4 : 5;
  EXPECT_EQ(RowText(shown, itemRow, 19, 23), panel.helpItem == 1 ? "Help " : "About");
  EXPECT_TRUE(AllColours(shown, itemRow, 19, itemRow, 23, Colours{3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelTest, ::testing::Values(kHelp, kAbout),
                         [](const auto& tested) { return std::string(tested.param.name); });

using HelpPanelText = ActionTest;

TEST_F(HelpPanelText, ShowsTheHelpLinesToTheSpace) {
  backend.Type({"x"});
  HelpPanel();
  ASSERT_EQ(backend.asked.size(), 1u);
  for (int row = 7; row <= 20; ++row) {
    EXPECT_EQ(RowText(backend.asked.front(), row, 9, 74),
              kHelpRows[static_cast<std::size_t>(row - 7)])
        << "row " << row;
  }
}

using AboutPanelText = ActionTest;

TEST_F(AboutPanelText, HasItsHeadingBlankRowsAndClosingSentence) {
  backend.Type({"x"});
  AboutPanel();
  ASSERT_EQ(backend.asked.size(), 1u);
  const console::ScreenModel& shown = backend.asked.front();

  // Columns 9 to 32 hold the 24 characters given here. The rest of the heading row is only
  // required not to be blank, so its wording may change.
  EXPECT_EQ(RowText(shown, 7, 9, 32), "     QUORBELTA V1.0 R1.2");
  EXPECT_NE(RowText(shown, 7, 33, 74), std::string(42, ' '));
  EXPECT_EQ(RowText(shown, 8, 9, 74), kBlankLine);
  EXPECT_EQ(RowText(shown, 21, 9, 74), kBlankLine);
  // Each text row is indented by exactly one space: the first column is blank and the second is
  // not.
  for (int row = 9; row <= 20; ++row) {
    const std::string line = RowText(shown, row, 9, 74);
    EXPECT_EQ(line[0], ' ') << "row " << row;
    EXPECT_NE(line[1], ' ') << "row " << row;
  }

  // One space, one sentence, then spaces to the panel's edge.
  const std::string closing = RowText(shown, 22, 9, 74);
  // Finds where the text ends before the padding. A blank row would give npos, which must not be
  // used as an index, hence the ASSERT.
  const std::size_t end = closing.find_last_not_of(' ');
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(closing[0], ' ');
  EXPECT_NE(closing[1], ' ');
  EXPECT_EQ(closing[end], '.');
  // Looks at everything between the leading space and the final full stop. The length end - 1
  // leaves out that stop, so another mark found here would mean a second sentence.
  EXPECT_EQ(closing.substr(1, end - 1).find_first_of(".!?"), std::string::npos);
}

}  // namespace
