/*
 * Runs the quit box against a scripted keyboard and reads the outcome off the modelled screen. A
 * test sets up a screen, queues keys and calls QuitDialog, which ends in one of three ways: it
 * returns after N, throws ProgramEnded after Y, or throws ScriptExhausted when the keys run out
 * while it still waits. The last way leaves the box on the screen, so its cells can be checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/main_screen.h"
#include "menu/pull_down.h"
#include "menu/quit_dialog.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace menu_testing;
using testing_support::AllColours;
using testing_support::ProgramEnded;
using testing_support::ScriptExhausted;

constexpr Colours kWhiteOnRed{7, 4};
constexpr Colours kBlack{0, 0};

class MenuQuitDialog : public MenuFixture {
 protected:
  void ExpectBoxShown() {
    EXPECT_EQ(RowText(Screen(), 10, 37, 45), "  Quit?  ");
    EXPECT_EQ(RowText(Screen(), 11, 37, 45), "  Y / N  ");
    EXPECT_TRUE(AllColours(Screen(), 10, 37, 11, 45, kWhiteOnRed));
    // The shadow lies one row down and one column right of the box: columns 37 to 45 cast it on 38
    // to 46, and row 10 has none at column 46.
    EXPECT_EQ(ColoursAt(Screen(), 11, 46), kBlack);
    EXPECT_TRUE(AllColours(Screen(), 12, 38, 12, 46, kBlack));
    EXPECT_EQ(RowText(Screen(), 12, 38, 46), std::string(9, ' '));
    // Around the box and its shadow the picture shows through.
    EXPECT_EQ(ColoursAt(Screen(), 10, 46), (Colours{1, 7}));
    EXPECT_EQ(ColoursAt(Screen(), 12, 37), (Colours{1, 7}));
    EXPECT_EQ(ColoursAt(Screen(), 12, 47), (Colours{1, 7}));
    EXPECT_EQ(ColoursAt(Screen(), 13, 38), (Colours{1, 7}));
  }
};

TEST_F(MenuQuitDialog, OnlyYOrNLeaveTheBox) {
  PaintMainScreen();
  // None of these nine entries is an answer. The empty string is a poll without a key, and a zero
  // byte followed by Y is not the string Y, so a match on the last character alone would fail
  // here.
  keys.Type({"", testing_support::kEsc, testing_support::kEnter, " ", testing_support::kUp, "q",
             "x", std::string(1, '\0') + "Y", "\x19"});
  EXPECT_THROW(QuitDialog(), ScriptExhausted);
  ExpectBoxShown();
  EXPECT_EQ(MenuState.lastKey, "\x19");
}

class MenuQuitAnswer : public MenuQuitDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuQuitAnswer, YesSignsOffOnAClearedScreen) {
  PaintMainScreen();
  keys.Type({"x", GetParam()});
  try {
    QuitDialog();
    // FAIL returns from the test, so the screen checks below run only after ProgramEnded.
    FAIL() << "returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 0);
  }
  EXPECT_TRUE(AllColours(Screen(), 1, 1, 25, 80, (Colours{7, 0})));
  EXPECT_EQ(RowText(Screen(), 1), "Vorlandt" + std::string(72, ' '));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(RowText(Screen(), row), std::string(80, ' '));
  EXPECT_EQ(Screen().CursorRow(), 3);
  EXPECT_EQ(Screen().CursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(EitherCase, MenuQuitAnswer, ::testing::Values("Y", "y"));

class MenuQuitRefusal : public MenuQuitDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuQuitRefusal, NoKeepsTheState) {
  PaintMainScreen();
  // A copy taken before the box opens, so the comparison below shows that every cell under it came
  // back.
  const console::ScreenModel mainScreen = Screen();
  MenuState.currentMenu = 5;
  MenuState.selection = {-2, 2, 3, 1, 4, 1};
  MenuState.idleCount = 3;
  const MenuStateRecord before = MenuState;
  keys.Type({"", "q", GetParam()});

  QuitDialog();

  EXPECT_EQ(MenuState.lastKey, GetParam());
  EXPECT_EQ(MenuState.currentMenu, before.currentMenu);
  EXPECT_EQ(MenuState.selection, before.selection);
  EXPECT_EQ(MenuState.itemCount, before.itemCount);
  EXPECT_EQ(MenuState.screenSaverOn, before.screenSaverOn);
  EXPECT_EQ(MenuState.idleCount, before.idleCount) << "the wait counts no idle polls";
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(Screen().At(row, column), mainScreen.At(row, column))
          << "row " << row << ", column " << column;
    }
  }
  // Three entries give three polls: the empty one, q and the answer.
  EXPECT_EQ(keys.polls, 3);
}

INSTANTIATE_TEST_SUITE_P(EitherCase, MenuQuitRefusal, ::testing::Values("N", "n"));

TEST_F(MenuQuitDialog, OpenPullDownStaysVisibleAboveTheBox) {
  MenuState.currentMenu = 4;
  MenuState.selection[4] = 5;
  RenderPullDown();
  EXPECT_THROW(QuitDialog(), ScriptExhausted);
  EXPECT_EQ(ShownMenu(Screen()), 4);
  EXPECT_EQ(HighlightedItem(Screen(), 4), 5);
  ExpectBoxShown();
}

}  // namespace
