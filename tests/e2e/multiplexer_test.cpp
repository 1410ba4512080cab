// The program inside Debian's tmux, and inside GNU screen inside tmux, with
// their default settings, read back cell for cell and colour for colour with
// `tmux capture-pane -e`: neither terminal's entry has bce, so every blank is
// written, and the screen must look the same as anywhere else.
#include <gtest/gtest.h>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/multiplexer_session.h"

namespace e2e {
namespace {

::testing::AssertionResult Shows(MultiplexerSession& session, const Picture& picture) {
  const Placement where = PlacementOn(session.Rows(), session.Columns());
  if (session.WaitFor([&](const VtermScreen& screen) {
        return picture.Differences(screen, where, 1).empty();
      })) {
    return ::testing::AssertionSuccess();
  }
  return PictureFailure(picture, session.Last(), where, session.LastText());
}

Picture HelpPanel() {
  Picture picture = WithPullDown(3, 1);
  PaintHelpPanel(picture);
  return picture;
}

// The main screen, a pull-down and the Help panel, one after the other.
void ShowTheThreeScreens(MultiplexerSession& session) {
  ASSERT_TRUE(Shows(session, MainScreen()));
  session.SendText("G");
  ASSERT_TRUE(Shows(session, WithPullDown(1, 1)));
  session.SendText("H");
  ASSERT_TRUE(Shows(session, WithPullDown(3, 1)));
  session.SendKey("Enter");
  ASSERT_TRUE(Shows(session, HelpPanel()));
}

struct Host {
  const char* name;
  bool insideScreen;
};

class InMultiplexer : public testing::TestWithParam<Host> {};

TEST_P(InMultiplexer, ShowCellForCell) {
  MultiplexerSession session(MultiplexerOptions{80, 25, GetParam().insideScreen});
  ShowTheThreeScreens(session);
}

// GNU screen holds a lone Esc back while the program asks for mouse reports.
TEST_P(InMultiplexer, EscClosesAMenu) {
  MultiplexerSession session(MultiplexerOptions{80, 25, GetParam().insideScreen});
  ASSERT_TRUE(Shows(session, MainScreen()));
  session.SendText("U");
  ASSERT_TRUE(Shows(session, WithPullDown(2, 1)));
  session.SendKey("Escape");
  EXPECT_TRUE(Shows(session, MainScreen()));
}

INSTANTIATE_TEST_SUITE_P(Multiplexers, InMultiplexer,
                         testing::Values(Host{"Tmux", false}, Host{"ScreenInTmux", true}),
                         [](const testing::TestParamInfo<Host>& param) {
                           return std::string(param.param.name);
                         });

TEST(Multiplexers, EightyByTwentyFourShowsRowsOneToTwentyFour) {
  MultiplexerSession session(MultiplexerOptions{80, 24, false});
  ShowTheThreeScreens(session);
}

TEST(Multiplexers, CentredOnOneHundredAndTwentyByForty) {
  MultiplexerSession session(MultiplexerOptions{120, 40, false});
  ShowTheThreeScreens(session);
}

TEST(Multiplexers, ResizedSmallerAndLargerItIsDrawnAgainInFull) {
  MultiplexerSession session(MultiplexerOptions{120, 40, false});
  ASSERT_TRUE(Shows(session, MainScreen()));
  session.SendText("D");
  ASSERT_TRUE(Shows(session, WithPullDown(4, 1)));

  session.Resize(80, 24);
  EXPECT_TRUE(Shows(session, WithPullDown(4, 1)));
  session.Resize(120, 40);
  EXPECT_TRUE(Shows(session, WithPullDown(4, 1)));
  session.SendKey("Down");
  EXPECT_TRUE(Shows(session, WithPullDown(4, 2)));
}

}  // namespace
}  // namespace e2e
