/*
 * Checks how mouse clicks become the keys that the menu already understands, first by calling
 * MenuClickKeys directly and then by running the whole program. The direct tests set MenuState by
 * hand and paint the screen, in an order that matters, before they ask for the keys. The others
 * queue clicks and keys in one script, which the program takes in turn until it throws
 * ScriptExhausted at the script's end or ProgramEnded when it leaves. What they check afterwards
 * is the state left in MenuState, the screen and the commands recorded by the fixture.
 */
#include "menu/click_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/catalogue.h"
#include "menu/main_loop.h"
#include "menu/main_program.h"
#include "menu/main_screen.h"
#include "menu/pull_down.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace menu_testing;
using console::Click;
using console::ClickButton;
using testing_support::kDown;
using testing_support::kEnter;
using testing_support::kEsc;
using testing_support::kUp;
using testing_support::ProgramEnded;
using testing_support::ScriptExhausted;
using Keys = std::vector<std::string>;

constexpr ClickButton kLeft = ClickButton::kLeft;

// Repeated(kUp, 4, {kEnter}) gives Up four times and then Enter: the way from item 5 to item 1 and
// its choice.
Keys Repeated(const std::string& key, std::size_t times, Keys then = {}) {
  Keys keys(times, key);
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

struct ClickCase {
  const char* name;
  // 0 means that no menu is open; the menus count from 1.
  int open;      // currentMenu, its pull-down shown
  // Counts from 1 within the menu, and is 0 in the cases without one.
  int selected;  // its selection
  Click click;
  Keys keys;
};

// A click is row, column and button. Titles stand on row 2 and item n on row 3 + n, so in
// LabelsLastCell row 6 is item 3: from item 1 that takes two Downs and Enter. No keys means that
// the click is ignored, while Esc means that it closes the menu.
const ClickCase kClickCases[] = {
    {"GamesTitleFirstCell", 0, 0, {2, 3, kLeft}, {"G"}},
    {"GamesTitleLastCell", 0, 0, {2, 7, kLeft}, {"G"}},
    {"UtilsTitle", 0, 0, {2, 11, kLeft}, {"U"}},
    {"HelpTitle", 0, 0, {2, 22, kLeft}, {"H"}},
    {"DocumentsTitle", 0, 0, {2, 34, kLeft}, {"D"}},
    {"ExitTitle", 0, 0, {2, 38, kLeft}, {"E"}},
    {"BarBeforeGames", 0, 0, {2, 2, kLeft}, {}},
    {"BarBetweenTitles", 0, 0, {2, 8, kLeft}, {}},
    {"BarAfterExit", 0, 0, {2, 42, kLeft}, {}},
    {"ElsewhereWithNoMenuOpen", 0, 0, {12, 40, kLeft}, {}},
    {"OwnTitleCloses", 4, 1, {2, 30, kLeft}, {kEsc}},
    {"OtherTitleSwitches", 4, 1, {2, 5, kLeft}, {"G"}},
    {"BarBetweenTitlesWithAMenuOpen", 1, 1, {2, 9, kLeft}, {kEsc}},
    {"ItemBelowTheSelection", 1, 1, {5, 3, kLeft}, {kDown, kEnter}},
    {"ItemFarAboveTheSelection", 4, 5, {4, 45, kLeft}, Repeated(kUp, 4, {kEnter})},
    {"SelectedItem", 2, 2, {5, 20, kLeft}, {kEnter}},
    {"LabelsLastCell", 2, 1, {6, 30, kLeft}, {kDown, kDown, kEnter}},
    {"ExitsQuit", 5, 1, {4, 41, kLeft}, {kEnter}},
    {"RightOfTheLabels", 2, 1, {6, 31, kLeft}, {kEsc}},
    {"LeftOfTheLabels", 2, 1, {4, 10, kLeft}, {kEsc}},
    {"BelowTheLastItem", 3, 1, {6, 20, kLeft}, {kEsc}},
    {"BlankLineUnderTheTitle", 4, 1, {3, 30, kLeft}, {}},
    {"FarAwayWithAMenuOpen", 1, 2, {20, 70, kLeft}, {kEsc}},
    {"MarginOfALargerTerminal", 1, 2, {-3, 100, kLeft}, {kEsc}},
    {"WheelDownInAnOpenMenu", 4, 2, {20, 70, ClickButton::kWheelDown}, {kDown}},
    {"WheelUpInAnOpenMenu", 4, 2, {5, 30, ClickButton::kWheelUp}, {kUp}},
    {"WheelWithNoMenuOpen", 0, 0, {2, 3, ClickButton::kWheelDown}, {}},
    {"RightButtonOnATitle", 0, 0, {2, 3, ClickButton::kRight}, {}},
    {"MiddleButtonOnAnItem", 1, 1, {5, 3, ClickButton::kMiddle}, {}},
};

class MenuClick : public MenuFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MenuClick, Keys) {
  MenuState.currentMenu = static_cast<float>(GetParam().open);
  MenuState.selection[static_cast<std::size_t>(GetParam().open)] =
      static_cast<float>(GetParam().selected);
  // The main screen goes first, as painting it after the pull-down would cover it, and the clicks
  // would then be read as with no menu open.
  PaintMainScreen();
  RenderPullDown();
  EXPECT_EQ(MenuClickKeys(GetParam().click), GetParam().keys);
}

// After the quit box's N or the saver the main screen stands over the open
// pull-down until the next key: there is nothing of it to click.
TEST_F(MenuFixture, APullDownPaintedOverIsNotThereToClick) {
  // MenuState still names Documents as open, but the main screen is painted last. The answers must
  // follow what can be seen: a click on the title gives D where a visible menu would give Esc, and
  // one far away gives nothing.
  MenuState.currentMenu = 4;
  MenuState.selection[4] = 2;
  RenderPullDown();
  PaintMainScreen();
  EXPECT_EQ(MenuClickKeys({2, 30, kLeft}), Keys{"D"}) << "its title shows it again";
  EXPECT_EQ(MenuClickKeys({5, 30, kLeft}), Keys{}) << "no item where it stood";
  EXPECT_EQ(MenuClickKeys({20, 70, kLeft}), Keys{});
  EXPECT_EQ(MenuClickKeys({5, 30, ClickButton::kWheelDown}), Keys{});
  EXPECT_EQ(MenuClickKeys({2, 3, kLeft}), Keys{"G"});
}

INSTANTIATE_TEST_SUITE_P(Clicks, MenuClick, ::testing::ValuesIn(kClickCases),
                         [](const auto& named) { return std::string(named.param.name); });

// The mouse through the whole program: clicks stand among the scripted keys.
class MenuClickRun : public MenuFixture {
 protected:
  // From start-up until the script is used up.
  void Run() { EXPECT_THROW(MainProgram(), ScriptExhausted); }
  // The main loop going on from where it stood, with the script given more.
  void Continue() {
    // A named object, so that it lives through the whole loop below. MainProgram is not entered
    // again, which would begin from start-up and lose the state the test goes on from.
    const console::ClickKeys clicks(MenuClickKeys);
    // The loop has no end of its own; only the exception thrown once the script is used up leaves
    // it.
    EXPECT_THROW(for (;;) MainLoopPass(), ScriptExhausted);
  }
  // Columns 37 to 45 are nine cells: the word and two blanks on each side.
  bool QuitBoxShown() const { return RowText(Screen(), 10, 37, 45) == "  Quit?  "; }
};

class MenuClickTitle : public MenuClickRun, public ::testing::WithParamInterface<int> {};

TEST_P(MenuClickTitle, OpensItsMenuAndClosesItAgain) {
  const int menu = GetParam();
  const int column = kMenuColumns[menu].column;
  keys.Click(2, column);
  Run();
  EXPECT_EQ(MenuState.currentMenu, menu);
  EXPECT_EQ(ShownMenu(Screen()), menu);
  EXPECT_EQ(HighlightedItem(Screen(), menu), 1);

  // The cell next to the first one belongs to the same title, which now closes its menu instead of
  // opening it.
  keys.Click(2, column + 1);
  Continue();
  EXPECT_EQ(MenuState.currentMenu, 0);
  EXPECT_EQ(ShownMenu(Screen()), 0);
}

// The end of the range is left out: menus 1 to 5.
INSTANTIATE_TEST_SUITE_P(Menus, MenuClickTitle, ::testing::Range(1, 6));

class MenuClickDocumentsItem : public MenuClickRun, public ::testing::WithParamInterface<int> {};

TEST_P(MenuClickDocumentsItem, YesRunsItsCommand) {
  const int item = GetParam();
  keys.Click(2, 26);
  // Item n is on row 3 + n, since row 3 under the titles is blank.
  keys.Click(3 + item, 45);
  keys.Click(12, 30);  // on the question, not an answer: the panel stays
  keys.Click(13, 38);  // the "Y"
  Run();
  // One command from four clicks: the one on the question must neither answer it nor run anything.
  ASSERT_EQ(keys.commands.size(), 1u);
  // Items count from 1 and the catalogue from 0, hence the item less one.
  EXPECT_EQ(keys.commands[0].back(),
            std::string(Catalogue[static_cast<std::size_t>(item - 1)].installerCommand) + " *.txt -cm");
  EXPECT_EQ(MenuState.selection[4], item);
  EXPECT_TRUE(ShowsMainScreenBar(Screen()));
}

TEST_P(MenuClickDocumentsItem, NoPrintsTheCommandAndEnds) {
  keys.Click(2, 27);
  keys.Click(3 + GetParam(), 26);
  keys.Click(13, 42);  // the "N"
  // Answering N leaves the program, so the run ends by ProgramEnded and not by the script running
  // out.
  EXPECT_THROW(MainProgram(), ProgramEnded);
  EXPECT_TRUE(keys.commands.empty());
  EXPECT_EQ(RowText(Screen(), 1, 1, 42), "Type the following command at the prompt:-");
}

INSTANTIATE_TEST_SUITE_P(Items, MenuClickDocumentsItem, ::testing::Range(1, 6));

class MenuClickGamesItem : public MenuClickRun, public ::testing::WithParamInterface<int> {};

TEST_P(MenuClickGamesItem, OpensTheInstallDialog) {
  const int item = GetParam();
  keys.Click(2, 4);
  keys.Click(3 + item, 14);
  // This click and the one on the Games title further down come while the dialog is up. Neither
  // may disturb the typing, which the commands below prove by holding the path whole.
  keys.Click(16, 20);
  keys.TypeText("c:\\g");
  keys.Click(2, 3);
  keys.Type({kEnter});
  Run();
  const std::string installer = Catalogue[static_cast<std::size_t>(item - 1)].installerCommand;
  ASSERT_EQ(keys.commands.size(), 2u);
  // The directory is made before the installer runs, and the installer gets the same path with a
  // backslash added.
  EXPECT_EQ(keys.commands[0].back(), "md c:\\g");
  EXPECT_EQ(keys.commands[1].back(), installer + " c:\\g\\");
}

INSTANTIATE_TEST_SUITE_P(Items, MenuClickGamesItem, ::testing::Range(1, 3));

class MenuClickPanel : public MenuClickRun, public ::testing::WithParamInterface<int> {};

TEST_P(MenuClickPanel, AnyClickClosesItAndItsMenu) {
  const int item = GetParam();
  std::vector<std::string> panelHeadings;
  // Records the panel's heading row at each poll, which shows the screen as it stood when each
  // click was taken.
  keys.onPoll = [&panelHeadings](long) { panelHeadings.push_back(RowText(Screen(), 7, 9, 74)); };
  keys.Click(2, 20);
  keys.Click(3 + item, 19);
  keys.Click(2, 3);  // on a title, but the panel has the mouse
  Run();
  // Three polls for the clicks and a fourth that finds the script used up. Index 2 is therefore
  // the screen that the third click met.
  ASSERT_EQ(panelHeadings.size(), 4u);
  EXPECT_NE(panelHeadings[2].find(item == 1 ? "HELP" : "QUORBELTA"), std::string::npos)
      << "no panel when the click came";
  EXPECT_EQ(MenuState.currentMenu, 0);
  EXPECT_EQ(MenuState.selection[3], item);
  EXPECT_TRUE(ShowsMainScreenBar(Screen()));
  // Had the last click also reached the menu bar, Games would be open here.
  EXPECT_EQ(ShownMenu(Screen()), 0);
}

INSTANTIATE_TEST_SUITE_P(HelpMenu, MenuClickPanel, ::testing::Values(1, 2));

TEST_F(MenuClickRun, QuitBoxAnswersOnlyToItsLetters) {
  std::vector<bool> boxShown;
  std::vector<float> menuOpen;
  // Both lists grow by one entry a poll, so index n tells how things stood just before script
  // entry n was taken.
  keys.onPoll = [&](long) {
    boxShown.push_back(QuitBoxShown());
    menuOpen.push_back(MenuState.currentMenu);
  };
  keys.Click(2, 39);
  keys.Click(4, 38);
  keys.Click(10, 40);  // in the box, on "Quit?"
  keys.Click(2, 3);
  // A turn of the wheel between the two letters, which must not count as an answer.
  keys.Click(11, 41, ClickButton::kWheelDown);
  keys.Click(11, 43);  // poll 5: the "N"
  keys.Type({"q"});
  keys.Click(11, 39);  // poll 7: the "Y"
  EXPECT_THROW(MainProgram(), ProgramEnded);
  // The box is up from poll 2 to poll 5, gone at poll 6 after the N, and back at poll 7 because of
  // the q.
  EXPECT_EQ(boxShown, (std::vector<bool>{false, false, true, true, true, true, false, true}));
  EXPECT_EQ(menuOpen[6], 5) << "after N the Exit menu is still the open one";
  EXPECT_EQ(RowText(Screen(), 1, 1, 8), "Vorlandt");
}

TEST_F(MenuClickRun, WheelMovesTheHighlightOfTheOpenMenu) {
  keys.Click(2, 26);
  // The pointer is far from the menu, as the wheel works wherever it is. From item 1, three turns
  // down and one up end on item 3.
  for (int turn = 0; turn < 3; ++turn) keys.Click(20, 70, ClickButton::kWheelDown);
  keys.Click(20, 70, ClickButton::kWheelUp);
  Run();
  EXPECT_EQ(ShownMenu(Screen()), 4);
  EXPECT_EQ(HighlightedItem(Screen(), 4), 3);
}

TEST_F(MenuClickRun, AClickWakesTheSaverAndIsNotActedOn) {
  // This long run of entries goes ahead of the click, so that the saver is up when the click is
  // taken.
  keys.script.insert(keys.script.end(), 99'999, "");
  keys.Click(2, 26);  // would open Documents in the menu
  keys.Type({"G"});
  Run();
  // The G typed after the click is acted on as usual and opens menu 1.
  EXPECT_EQ(MenuState.currentMenu, 1);
  EXPECT_EQ(ShownMenu(Screen()), 1);
}

}  // namespace
