// Pull-down menus, the quit confirmation, the Help panel and the screen saver
// in a real terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"

namespace e2e {
namespace {

// Each test starts the program in a terminal session of its own, waits for the main screen, sends
// keys, and compares the screen with a picture built from MainScreen, WithPullDown and the Paint
// functions. The first wait matters: keys go out only once the menu is up. Later waits separate
// the steps, so a failure points to the key that went wrong. WithPullDown takes the menu's number
// and then the highlighted item, both counted from 1.
struct MenuCase {
  const char* key;
  int menu;
};

class PullDownByLetter : public ::testing::TestWithParam<MenuCase> {};

TEST_P(PullDownByLetter, ShowsItsFirstItemHighlighted) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send(GetParam().key);
  EXPECT_TRUE(WaitForPicture(session, WithPullDown(GetParam().menu, 1)));
}

// The letters mix upper and lower case, since either opens a menu. Each key is also the test's
// name, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Menus, PullDownByLetter,
                         ::testing::Values(MenuCase{"G", 1}, MenuCase{"u", 2}, MenuCase{"H", 3},
                                           MenuCase{"d", 4}, MenuCase{"E", 5}),
                         [](const auto& named) { return std::string(named.param.key); });

// Sideways moves wrap over five menus, and each menu keeps its own selection: Games stays on item
// 2 while menus 5 and 4 open on item 1.
TEST(Menus, ArrowsMoveBetweenMenusAndItems) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send(sent::kDown);  // opens Games and moves to its second item
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(1, 2)));
  session.Send(sent::kLeft);
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(5, 1)));
  session.Send(sent::kLeft);
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(4, 1)));
  session.Send(sent::kUp);  // wraps to the last item
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(4, 5)));
  session.Send(sent::kDown);
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(4, 1)));
  session.Send(sent::kRight);
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(5, 1)));
  session.Send(sent::kRight);  // wraps to Games, which kept its selection
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(1, 2)));
  session.Send(sent::kEsc);
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  // Closing with Esc doesn't reset the selection either, so Games reopens on item 2.
  session.Send("g");
  EXPECT_TRUE(WaitForPicture(session, WithPullDown(1, 2)));
}

TEST(Menus, KeysInQuickSuccessionAreAllTaken) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  // One write carries all four keys, so the later ones are waiting while the first is handled. D
  // opens menu 4 on item 1 and three Downs lead to item 4; a lost key would leave a lower item.
  session.Send(std::string("D") + std::string(sent::kDown) + std::string(sent::kDown) +
               std::string(sent::kDown));
  EXPECT_TRUE(WaitForPicture(session, WithPullDown(4, 4)));
}

TEST(Quit, YesLeavesTheSignOffAndExitsWithStatus0) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("Q");
  Picture box = MainScreen();
  PaintQuitBox(box);
  ASSERT_TRUE(WaitForPicture(session, box));

  session.Send("y");
  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << session.ScreenText();
  EXPECT_EQ(*status, (ExitStatus{true, 0, 0})) << Describe(*status);

  // The program has ended and draws no more, so the picture gets no time to appear.
  EXPECT_TRUE(WaitForPicture(session, SignOff(), Milliseconds(0)));
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_EQ(session.CursorRow(), 3);
  EXPECT_EQ(session.CursorColumn(), 1);
}

// The box is painted over whatever shows, an open pull-down included; after
// N the pull-down is gone until the next key shows it again.
struct QuitRoute {
  const char* name;
  // Views only: the keys must point at literals or constants that outlive the parameters.
  std::vector<std::string_view> keys;
  int menu;
};

class QuitNo : public ::testing::TestWithParam<QuitRoute> {};

TEST_P(QuitNo, KeepsTheMenuOpen) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  for (std::string_view key : GetParam().keys) session.Send(key);
  Picture box = WithPullDown(GetParam().menu, 1);
  PaintQuitBox(box);
  ASSERT_TRUE(WaitForPicture(session, box));

  session.Send(sent::kEsc);  // only Y and N answer
  session.Send(sent::kEnter);
  session.Send("n");
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
  // A letter that belongs to no menu: it shows the pull-down again and does nothing else.
  session.Send("x");
  EXPECT_TRUE(WaitForPicture(session, WithPullDown(GetParam().menu, 1)));
  EXPECT_TRUE(session.Running());
}

INSTANTIATE_TEST_SUITE_P(
    Quit, QuitNo,
    ::testing::Values(QuitRoute{"QWithGamesOpen", {"G", "Q"}, 1},
                      QuitRoute{"ExitMenuItem", {"E", sent::kEnter}, 5}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(HelpPanel, ShowsItsTextOverAShadowAndAnyKeyClosesIt) {
  for (const std::string& line : HelpLines()) ASSERT_EQ(line.size(), 66u) << line;

  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("H");
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(3, 1)));
  session.Send(sent::kEnter);
  // The panel is painted over the open pull-down, whose uncovered parts must still show.
  Picture panel = WithPullDown(3, 1);
  PaintHelpPanel(panel);
  ASSERT_TRUE(WaitForPicture(session, panel));

  session.Send(sent::kDown);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("x");  // the Help menu closed with the panel
  // The main screen already shows, so waiting for it would pass before the key had any effect. The
  // output has to settle first, then the picture is checked without a wait.
  session.WaitUntilQuiet();
  EXPECT_TRUE(WaitForPicture(session, MainScreen(), Milliseconds(0)));
}

}  // namespace
}  // namespace e2e
