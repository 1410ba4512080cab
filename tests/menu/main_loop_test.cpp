/*
 * Drives the main menu loop with scripted keys and checks both MenuState and the painted screen. A
 * test queues keys and empty polls, then calls MainProgram, which works through them in order
 * until ScriptExhausted stops it; the state left behind is what gets compared. MainProgram sets
 * the state at start-up, so values put into MenuState beforehand do not survive it, and the test
 * that needs its own idle count calls MainLoopPass instead. Poll numbers in the hooks count from
 * 0, and a hook sees the screen before that poll's key is read.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "menu/main_loop.h"
#include "menu/main_program.h"
#include "tests/menu/menu_fixture.h"

namespace {

namespace keys = console::keys;
using console::keys::Extended;
using namespace menu_testing;
using testing_support::kDown;
using testing_support::kEnter;
using testing_support::kEsc;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::kUp;
using testing_support::ProgramEnded;
using testing_support::ScriptExhausted;

// Gives parameterised tests readable names. GoogleTest requires the names in one suite to be
// unique and made of letters, digits and underscores.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& test) {
  return test.param.name;
}

class MenuMainLoop : public MenuFixture {
 protected:
  // Runs the program from start-up until the script is used up.
  void RunUntilKeysRunOut() { EXPECT_THROW(MainProgram(), ScriptExhausted); }

  // Appends to the end of the script, so calls to Idle and Type must stand in the order in which
  // the polls are to happen.
  void Idle(long polls) { keys.script.insert(keys.script.end(), polls, ""); }

  bool QuitBoxShown() const { return RowText(Screen(), 10, 37, 45) == "  Quit?  "; }
};

// The values set first differ from the ones start-up must produce, so a field that start-up failed
// to set would show.
TEST_F(MenuMainLoop, StartUpShowsTheSaverOnAndSetsTheState) {
  MenuState.screenSaverOn = 0;
  MenuState.currentMenu = 3;
  MenuState.selection = {0, 2, 3, 2, 5, 4};
  MenuState.itemCount = {0, 9, 9, 9, 9, 9};
  MenuState.lastKey = "x";

  RunUntilKeysRunOut();

  EXPECT_TRUE(ShowsMainScreenBar(Screen()));
  EXPECT_EQ(RowText(Screen(), 23, 2, 20), "Screen Saver On (S)");
  EXPECT_EQ(ShownMenu(Screen()), 0);
  EXPECT_EQ(MenuState.screenSaverOn, 1);
  EXPECT_EQ(MenuState.currentMenu, 0);
  EXPECT_EQ(MenuState.selection, (std::array<float, 6>{0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(MenuState.itemCount, (std::array<float, 6>{0, 2, 3, 2, 5, 1}));
  EXPECT_EQ(MenuState.lastKey, "");
}

struct KeyCase {
  const char* name;
  std::vector<std::string> keys;
  float menu;
  float selected;  // selection of that menu; unchecked with no menu open
  float saverOn;
};

void PrintTo(const KeyCase& testCase, std::ostream* out) { *out << testCase.name; }

// Extended keys arrive as a zero byte and a scan-code character, and that character must not pass
// for a typed letter: Home carries "G", F10 "D" and Delete "S", yet none of them acts as that
// letter. The lower-case characters of Alt+F1, F4, F6 and F9 are "h", "k", "m" and "p", which
// upper-cased are the arrows' own, so they move like Up, Left, Right and Down. Selections wrap
// within the menu: in Documents two Ups go from 1 to 5 to 4, and Down returns to 5.
const KeyCase kKeyCases[] = {
    {"DownOpensGamesOnItemTwo", {kDown}, 1, 2, 1},
    {"SecondDownWrapsToItemOne", {kDown, kDown}, 1, 1, 1},
    {"LeftFromGamesOpensExit", {"g", kLeft}, 5, 1, 1},
    {"RightFromExitOpensGames", {"e", kRight}, 1, 1, 1},
    {"RightFromUtilsOpensHelp", {"u", kRight}, 3, 1, 1},
    {"LeftRightUpOpenNothing", {kLeft, kRight, kUp}, 0, 0, 1},
    {"ExitDownStaysOnQuit", {"e", kDown}, 5, 1, 1},
    {"ExitUpStaysOnQuit", {"e", kUp}, 5, 1, 1},
    {"UpWrapsFromFirstToLast", {"u", kUp}, 2, 3, 1},
    {"DocumentsUpTwiceThenDown", {"d", kUp, kUp, kDown}, 4, 5, 1},
    {"SelectionSurvivesSwitching", {"g", kDown, kRight, kLeft}, 1, 2, 1},
    {"SelectionSurvivesEsc", {"g", kDown, kEsc, "G"}, 1, 2, 1},
    {"OpenMenusLetterKeepsItsItem", {kDown, "g"}, 1, 2, 1},
    {"LetterReplacesTheOpenMenu", {"g", "H"}, 3, 1, 1},
    {"EachLetterOpensItsMenu", {"G", "u"}, 2, 1, 1},
    {"DLetterOpensDocuments", {"d"}, 4, 1, 1},
    {"MeaninglessKeyKeepsTheMenu", {"d", kDown, "x", "7"}, 4, 2, 1},
    {"EscCloses", {"g", kEsc}, 0, 0, 1},
    {"SSwitchesTheSaverOff", {"s"}, 0, 0, 0},
    {"SSwitchesItBackOn", {"s", "S"}, 0, 0, 1},
    {"SKeepsTheMenuOpen", {"u", kDown, "s"}, 2, 2, 0},
    {"HomeOpensNothing", {Extended(keys::kHome)}, 0, 0, 1},
    {"F10OpensNoDocuments", {Extended(keys::kF10)}, 0, 0, 1},
    {"DeleteFlipsNoSaver", {Extended(keys::kDelete)}, 0, 0, 1},
    {"CtrlLeftFlipsNoSaver", {Extended(keys::kCtrlLeft)}, 0, 0, 1},
    {"AltF1ActsAsUp", {"u", Extended(keys::kAltF1)}, 2, 3, 1},
    {"AltF4ActsAsLeft", {"g", Extended(keys::kAltF4)}, 5, 1, 1},
    {"AltF6ActsAsRight", {"e", Extended(keys::kAltF6)}, 1, 1, 1},
    {"AltF9ActsAsDown", {Extended(keys::kAltF9)}, 1, 2, 1},
};

class MenuMainLoopKeys : public MenuMainLoop, public ::testing::WithParamInterface<KeyCase> {};

// Checks the state and the screen separately, since a selection could change in MenuState without
// the highlight following it.
TEST_P(MenuMainLoopKeys, Move) {
  const KeyCase& key = GetParam();
  for (const std::string& typed : key.keys) keys.script.push_back(typed);

  RunUntilKeysRunOut();

  EXPECT_EQ(MenuState.currentMenu, key.menu);
  EXPECT_EQ(MenuState.screenSaverOn, key.saverOn);
  const int menu = static_cast<int>(key.menu);
  EXPECT_EQ(ShownMenu(Screen()), menu);
  EXPECT_TRUE(ShowsMainScreenBar(Screen()));
  EXPECT_EQ(RowText(Screen(), 23, 2, 20),
            key.saverOn == 1 ? "Screen Saver On (S)" : "Screen Saver Off(S)");
  if (menu != 0) {
    EXPECT_EQ(MenuState.selection[menu], key.selected);
    EXPECT_EQ(HighlightedItem(Screen(), menu), static_cast<int>(key.selected));
  }
  EXPECT_FALSE(QuitBoxShown());
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuMainLoopKeys, ::testing::ValuesIn(kKeyCases),
                         CaseName<KeyCase>);

// Alt+F1 is a zero byte and "h"; lastKey ends up as the upper-cased character without the zero
// byte. In `keys::kAltF1` the name before the colons is the namespace, while `keys.Type` uses the
// fixture's member.
TEST_F(MenuMainLoop, ExtendedKeyScanCodeIsUpperCased) {
  keys.Type({"g", Extended(keys::kAltF1)});
  RunUntilKeysRunOut();
  EXPECT_EQ(MenuState.lastKey, "H");
}

// Selection 0 belongs to no menu and does not wrap, so two Ups take it from 0 to -2.
TEST_F(MenuMainLoop, UpWithNoMenuOpenOnlyLowersSelectionZero) {
  keys.Type({kUp, kUp});
  RunUntilKeysRunOut();
  EXPECT_EQ(MenuState.selection, (std::array<float, 6>{-2, 1, 1, 1, 1, 1}));
  EXPECT_EQ(MenuState.currentMenu, 0);
}

struct RepaintCase {
  const char* name;
  std::string opening;  // typed first to open a pull-down, or ""
  std::string key;
  bool repaints;
};

void PrintTo(const RepaintCase& testCase, std::ostream* out) { *out << testCase.name; }

// With no menu open, Esc and "S" repaint and the other keys listed leave the screen alone. Down is
// missing from that group because it opens Games.
const RepaintCase kRepaintCases[] = {
    {"Left", "", kLeft, false},
    {"Right", "", kRight, false},
    {"Up", "", kUp, false},
    {"Space", "", " ", false},
    {"Enter", "", kEnter, false},
    {"Letter", "", "x", false},
    {"Home", "", Extended(keys::kHome), false},
    {"AltD", "", Extended(keys::kAltD), false},
    {"Esc", "", kEsc, true},
    {"S", "", "s", true},
    // With a pull-down open every key repaints, one that means nothing too.
    {"MenuOpenLetter", "u", "x", true},
    {"MenuOpenDigit", "u", "7", true},
    {"MenuOpenHome", "u", Extended(keys::kHome), true},
    {"MenuOpenSameLetter", "u", "U", true},
    {"MenuOpenDown", "u", kDown, true},
};

class MenuMainLoopRepaint : public MenuMainLoop,
                            public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(MenuMainLoopRepaint, Repaints) {
  const RepaintCase& c = GetParam();
  // The poll at which the tested key is read: poll 0 when it comes first, poll 1 when an opening
  // key precedes it. Marking at poll 0 in the second case would let the opening key's own repaint
  // wipe the mark.
  const long markedPoll = c.opening.empty() ? 0 : 1;
  if (!c.opening.empty()) keys.Type({c.opening});
  keys.Type({c.key});
  // Before the key is read, mark the screen; a repaint wipes the mark.
  keys.onPoll = [markedPoll](long poll) {
    if (poll == markedPoll) {
      // Row 20 is blank on the main screen and lies below the longest pull-down, which ends in row
      // 8, so the mark goes only through a repaint.
      Locate(20, 1);
      PrintLine("mark");
    }
  };
  RunUntilKeysRunOut();
  // Compares two truth values: the mark must survive exactly when no repaint is expected.
  EXPECT_EQ(RowText(Screen(), 20, 1, 4) == "mark", !c.repaints);
  EXPECT_TRUE(ShowsMainScreenBar(Screen()));
  EXPECT_EQ(ShownMenu(Screen()), c.opening.empty() ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuMainLoopRepaint, ::testing::ValuesIn(kRepaintCases),
                         CaseName<RepaintCase>);

class MenuMainLoopQuit : public MenuMainLoop, public ::testing::WithParamInterface<std::string> {};

// Here the scan-code character does count: Page Down's "Q" opens the box, although Home's "G" does
// not open Games.
TEST_P(MenuMainLoopQuit, QuitKeysOpenTheConfirmation) {
  keys.Type({GetParam()});
  RunUntilKeysRunOut();
  EXPECT_TRUE(QuitBoxShown());
}

// "Q" either case, Page Down ("\0Q") and Alt+F10 ("\0q").
INSTANTIATE_TEST_SUITE_P(Keys, MenuMainLoopQuit,
                         ::testing::Values("Q", "q", Extended(keys::kPageDown), Extended(keys::kAltF10)));

// Documents is the longest pull-down, ending in row 8, so it and the box with its question in row
// 10 can be read on one screen.
TEST_F(MenuMainLoop, QuitWithAPullDownOpenShowsItAboveTheBox) {
  keys.Type({"d", kDown, "q"});
  RunUntilKeysRunOut();
  EXPECT_EQ(ShownMenu(Screen()), 4);
  EXPECT_EQ(HighlightedItem(Screen(), 4), 2);
  EXPECT_TRUE(QuitBoxShown());
}

TEST_F(MenuMainLoop, NoToQuitHidesThePullDownUntilTheNextKey) {
  keys.Type({"d", kDown, "q", "n"});
  keys.onPoll = [](long poll) {
    // Polls 0 to 3 deliver "d", Down, "q" and "n", so poll 4 sees the screen after the refusal and
    // before "x" is read. The menu is still open in MenuState though it is not shown, and "x"
    // brings it back. One more poll finds the script empty, which makes six.
    if (poll == 4) {
      // QuitBoxShown needs the fixture object, which this lambda does not capture.
      EXPECT_FALSE(RowText(console::Screen(), 10, 37, 45) == "  Quit?  ");
      EXPECT_EQ(ShownMenu(console::Screen()), 0);
      EXPECT_EQ(MenuState.currentMenu, 4);
      EXPECT_EQ(MenuState.lastKey, "n");
    }
  };
  keys.Type({"x"});
  RunUntilKeysRunOut();
  EXPECT_EQ(keys.polls, 6);
  EXPECT_EQ(ShownMenu(Screen()), 4);
  EXPECT_EQ(HighlightedItem(Screen(), 4), 2);
  EXPECT_FALSE(QuitBoxShown());
}

// The end of the program reaches the test as an exception carrying the exit status. If MainProgram
// returned normally, control would fall through to FAIL.
TEST_F(MenuMainLoop, QuitAndYesEndTheProgram) {
  keys.Type({"g", "Q", "y"});
  try {
    MainProgram();
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 0);
    EXPECT_EQ(RowText(Screen(), 1, 1, 9), "Vorlandt ");
    return;
  }
  FAIL() << "the program did not end";
}

// Activate on the Exit menu opens the confirmation, which shows that it ran.
class MenuMainLoopActivate : public MenuMainLoop,
                             public ::testing::WithParamInterface<std::string> {};

TEST_P(MenuMainLoopActivate, ActivatesTheItem) {
  keys.Type({"e", GetParam()});
  RunUntilKeysRunOut();
  EXPECT_TRUE(QuitBoxShown());
  EXPECT_EQ(ShownMenu(Screen()), 5);
}

// Alt+D is "\0 ": its scan-code character is a space.
INSTANTIATE_TEST_SUITE_P(Keys, MenuMainLoopActivate,
                         ::testing::Values(" ", kEnter, Extended(keys::kAltD)));

// The idle threshold: the saver takes the poll after a given number of empty
// ones, so a key typed at that poll ends the saver and is never acted on,
// while a key typed one poll earlier still reaches the menu.
struct Typed {
  long emptyPollsBefore;
  std::string key;
};

struct IdleCase {
  const char* name;
  std::vector<Typed> script;
  bool saverTookTheLastKey;
};

void PrintTo(const IdleCase& testCase, std::ostream* out) { *out << testCase.name; }

// From start-up or after an ordinary key, 99,998 empty polls still leave the next key to the menu,
// and 99,999 give it to the saver. After the saver has run, the limit is one poll later: 99,999
// are still harmless and 100,000 start it again. With the saver off, 250,000 polls do nothing, and
// the "s" that switches it back on starts the count anew, so the 150,000 before it do not shorten
// the wait.
const IdleCase kIdleCases[] = {
    {"StartUpLastLoopPoll", {{99'998, "G"}}, false},
    {"StartUpSaverPoll", {{99'999, "G"}}, true},
    {"AfterAKeyLastLoopPoll", {{0, "x"}, {99'998, "G"}}, false},
    {"AfterAKeySaverPoll", {{0, "x"}, {99'999, "G"}}, true},
    {"AfterTheSaverLastLoopPoll", {{99'999, "x"}, {99'999, "G"}}, false},
    {"AfterTheSaverSaverPoll", {{99'999, "x"}, {100'000, "G"}}, true},
    {"SecondKeyAfterTheSaverActs", {{99'999, "x"}, {0, "G"}}, false},
    {"SwitchedOffAtTheThreshold", {{0, "s"}, {99'999, "G"}}, false},
    {"SwitchedOffForLong", {{0, "s"}, {250'000, "G"}}, false},
    {"SwitchedBackOnCountsAfresh", {{0, "s"}, {150'000, "s"}, {99'999, "G"}}, true},
};

class MenuIdleCount : public MenuMainLoop, public ::testing::WithParamInterface<IdleCase> {};

// Every script ends in "G", which opens Games if the menu receives it. Menu 1 therefore means the
// loop got the key, and 0 that the saver took it.
TEST_P(MenuIdleCount, Saver) {
  for (const Typed& typed : GetParam().script) {
    Idle(typed.emptyPollsBefore);
    keys.script.push_back(typed.key);
  }
  RunUntilKeysRunOut();
  EXPECT_EQ(MenuState.currentMenu, GetParam().saverTookTheLastKey ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Polls, MenuIdleCount, ::testing::ValuesIn(kIdleCases), CaseName<IdleCase>);

class MenuSaverWakingKey : public MenuMainLoop,
                           public ::testing::WithParamInterface<std::string> {};

// Each of these keys would change something if the menu acted on it, for example "G" would open
// Games and "s" would switch the saver off. Utils must stay open in MenuState on item 1.
TEST_P(MenuSaverWakingKey, OnlyEndsTheSaver) {
  keys.Type({"u"});
  Idle(99'999);
  keys.Type({GetParam()});
  RunUntilKeysRunOut();
  EXPECT_EQ(MenuState.currentMenu, 2);
  EXPECT_EQ(MenuState.selection[2], 1);
  EXPECT_EQ(MenuState.screenSaverOn, 1);
  EXPECT_EQ(MenuState.lastKey, GetParam());  // as the saver polled it, never applied
  // The saver has given back the main screen, without the pull-down.
  EXPECT_TRUE(ShowsMainScreenBar(Screen()));
  EXPECT_EQ(ShownMenu(Screen()), 0);
  EXPECT_FALSE(QuitBoxShown());
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuSaverWakingKey,
                         ::testing::Values("G", "q", kEsc, kDown, "s", Extended(keys::kPageDown)));

// idleCount is a float, and 16,777,216 is where adding 1 no longer changes it: 16,777,217 has no
// exact float value and rounds back. The count is raised before the poll, so the first record is
// already one above the starting value. The pass lasts through both empty polls and returns after
// "x", with the count at 0.
TEST_F(MenuMainLoop, IdleCountStopsGrowingAtTwoToTheTwentyFourth) {
  MenuState.idleCount = 16'777'215;
  std::vector<float> counts;
  keys.onPoll = [&counts](long) { counts.push_back(MenuState.idleCount); };
  keys.Type({"", "", "x"});
  MainLoopPass();
  EXPECT_EQ(counts, (std::vector<float>{16'777'216, 16'777'216, 16'777'216}));
  EXPECT_EQ(MenuState.idleCount, 0);
}

}  // namespace
