// The program's spine in a real terminal: the main screen, Ctrl+C, signals,
// resizes, colours and giving the terminal back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/plain_run.h"

namespace e2e {
namespace {

TEST(Spine, MainScreenMatchesThePictureCellByCell) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_FALSE(session.CursorVisible());
}

// The snapshot is taken only once output has stopped, so late drawing from start-up cannot pass
// for a change made by the key.
TEST(Spine, CtrlCNeitherEndsTheProgramNorChangesTheScreen) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  ASSERT_TRUE(session.WaitUntilQuiet());
  const std::string before = Snapshot(session);
  session.Send(sent::kCtrlC);
  // Nothing is expected to come, so the result is left unchecked: the wait only gives a wrong
  // reaction half a second to show.
  session.WaitUntilQuiet(Milliseconds(500));
  EXPECT_TRUE(session.Running());
  EXPECT_TRUE(SameScreen(session, before));
}

TEST(Spine, SigtermGivesTheTerminalBackAsItWas) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  // Without this check the comparison after the exit would also pass for a program that never
  // touched the modes.
  EXPECT_FALSE(SameModes(session.ModesNow(), session.ModesBeforeStart()))
      << "the program should run the terminal in raw mode";

  session.Signal(SIGTERM);
  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << "still running after SIGTERM";
  ASSERT_TRUE(session.ModesAfterExit().has_value());
  EXPECT_TRUE(SameModes(*session.ModesAfterExit(), session.ModesBeforeStart()))
      << "before: " << DescribeModes(session.ModesBeforeStart())
      << "\nafter:  " << DescribeModes(*session.ModesAfterExit());
  EXPECT_TRUE(session.CursorVisible());
}

TEST(Spine, ResizeRedrawsTheScreen) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Resize(100, 30);
  // Letting the first resize settle makes the program draw at 100 x 30; two window-change signals
  // close together could merge into one.
  session.WaitUntilQuiet();
  session.Resize(80, 25);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_TRUE(session.Running());
}

TEST(Spine, TrueColourTerminalsGetRgbColours) {
  SessionOptions options;
  options.trueColour = true;
  PtySession session(options);
  const testing_support::VtermScreen& screen = session.Screen();
  // Waits for text near the bottom and for an RGB background, as one may arrive before the other.
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(23, 2, 20) == "Screen Saver On (S)" && screen.BackgroundRgb(14, 25);
  })) << session.ScreenText();
  session.WaitUntilQuiet();

  const auto blue = screen.BackgroundRgb(3, 1);
  const auto cyan = screen.BackgroundRgb(1, 1);
  const auto brown = screen.BackgroundRgb(14, 25);
  const auto red = screen.ForegroundRgb(2, 3);
  // The colours are tested before they are dereferenced, and then only by the order of their
  // channels, so the exact shades may change.
  ASSERT_TRUE(blue && cyan && brown && red);
  EXPECT_TRUE(blue->blue > blue->red && blue->blue > blue->green);
  EXPECT_TRUE(cyan->green > cyan->red && cyan->blue > cyan->red);
  EXPECT_TRUE(brown->red > brown->green && brown->green > brown->blue);
  EXPECT_TRUE(red->red > red->green && red->red > red->blue);
}

TEST(Spine, WithoutATerminalItExitsWithStatus2AndOneLine) {
  const auto [status, message] = testing_support::RunWithStreams(-1, -1);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // This has to come first: for an empty message, size() - 1 wraps round to npos, which is also
  // what find returns, and the next check would pass.
  ASSERT_FALSE(message.empty());
  // The first newline is also the last character, so there is exactly one line.
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
  EXPECT_GT(message.size(), 1u);
}

}  // namespace
}  // namespace e2e
