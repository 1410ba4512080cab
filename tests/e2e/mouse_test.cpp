// The mouse in a real terminal: SGR reports of clicks through the
// pseudo-terminal, and the reports switched off whenever the terminal is not
// the menu's. What each click means is the menu's unit tests' concern.
#include <gtest/gtest.h>
#include <vterm.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/multiplexer_session.h"
#include "tests/pty/process_stat.h"
#include "tests/pty/scripts.h"

namespace e2e {
namespace {

// These tests click on the menu through a pseudo-terminal and check when the terminal is asked for
// mouse reports. Click sends a press and a release built by SgrReport, which takes row before
// column but writes column first, so row 2, column 3 gives "0;3;2". ReportsClicks and
// ReportsNothing wait on the terminal's own mouse mode, so they show what the program asked for,
// not what it did with a click. Tests first wait for a known screen or for reports to be on,
// because input or a signal sent earlier could arrive before the program is ready.
std::string SgrReport(int button, int row, int column, char final) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
         std::to_string(row) + final;
}

// A left click as terminals report it with modes 1000 and 1006.
void Click(PtySession& session, int row, int column) {
  session.Send(SgrReport(0, row, column, 'M'));
  session.Send(SgrReport(0, row, column, 'm'));
}

::testing::AssertionResult ReportsClicks(PtySession& session) {
  // Waiting for the mode comes first because the program switches it on through output that may
  // not have been read yet.
  if (!session.WaitFor([&] { return session.Screen().MouseReports() == VTERM_PROP_MOUSE_CLICK; })) {
    return ::testing::AssertionFailure() << "button reports off (" << session.Screen().MouseReports() << ")";
  }
  const std::string report = session.ClickReport(2, 3);
  if (report != "\x1b[<0;3;2M\x1b[<0;3;2m") {
    // substr(1) drops the leading ESC so the message prints as plain text.
    return ::testing::AssertionFailure() << "not in the SGR encoding: " << report.substr(1);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ReportsNothing(PtySession& session) {
  if (!session.WaitFor([&] { return session.Screen().MouseReports() == VTERM_PROP_MOUSE_NONE; })) {
    return ::testing::AssertionFailure() << "the terminal still reports the mouse";
  }
  return ::testing::AssertionSuccess();
}

// Where each menu's title begins on row 2.
constexpr int kTitleColumns[] = {0, 3, 11, 19, 26, 38};

TEST(Mouse, EveryTitleOpensItsMenuAndClosesItAgain) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  ASSERT_TRUE(ReportsClicks(session));
  for (int menu = 1; menu <= 5; ++menu) {
    SCOPED_TRACE(menu);
    // The array's entry 0 is a filler, so menu numbers 1 to 5 index it directly.
    Click(session, 2, kTitleColumns[menu]);
    ASSERT_TRUE(WaitForPicture(session, WithPullDown(menu, 1)));
    // Two columns further right is still the same title: menu 1 opens at column 3 and closes at
    // column 5.
    Click(session, 2, kTitleColumns[menu] + 2);
    ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  }
  Click(session, 2, 4);
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(1, 1)));
  Click(session, 2, 40);  // another title switches
  EXPECT_TRUE(WaitForPicture(session, WithPullDown(5, 1)));
}

TEST(Mouse, QuitBoxLettersAndModesOffAfterYes) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  Click(session, 2, 39);
  Click(session, 4, 39);
  Picture box = WithPullDown(5, 1);
  PaintQuitBox(box);
  ASSERT_TRUE(WaitForPicture(session, box));
  const std::string before = Snapshot(session);
  // None of these three may act: the box's title row, the gap between "Y" at column 39 and "N" at
  // 43, and the Games title behind the box.
  Click(session, 10, 40);
  Click(session, 11, 41);
  Click(session, 2, 5);
  // The expected screen is already showing, so waiting for it would succeed before the clicks were
  // handled; silence has to come first.
  ASSERT_TRUE(session.WaitUntilQuiet());
  EXPECT_TRUE(SameScreen(session, before));

  Click(session, 11, 43);  // the "N"
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  Click(session, 4, 39);  // where "Quit" stood: nothing there now
  ASSERT_TRUE(session.WaitUntilQuiet());
  // Output has settled, so a zero timeout compares the screen as it stands.
  EXPECT_TRUE(WaitForPicture(session, MainScreen(), testing_support::Milliseconds(0)));

  session.Send("q");
  ASSERT_TRUE(session.WaitForText(10, 37, "  Quit?  "));
  Click(session, 11, 39);  // the "Y"
  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, (testing_support::ExitStatus{true, 0, 0})) << Describe(*status);
  EXPECT_EQ(session.RowText(1, 1, 8), "Vorlandt");
  EXPECT_TRUE(ReportsNothing(session));
}

TEST(Mouse, ReportsAreOffWhileACommandRunsAndOnAgainAfterwards) {
  Scripts scripts;
  const fs::path go = scripts.Directory() / "go";
  SessionOptions options;
  // The script loops until the "go" file exists, which holds the command open for as long as the
  // checks need.
  options.comspec = scripts.Write("wait-for-go", "echo command-waiting\nwhile [ ! -e '" + go.string() +
                                                     "' ]; do sleep 0.05; done\n");
  PtySession session(options);
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  ASSERT_TRUE(ReportsClicks(session));
  Click(session, 2, 27);
  Click(session, 4, 27);
  ASSERT_NE(session.WaitForTextAnywhere("Does your computer have a hard disk?"), 0);
  Click(session, 13, 38);
  ASSERT_NE(session.WaitForTextAnywhere("command-waiting"), 0) << session.ScreenText();
  EXPECT_TRUE(ReportsNothing(session));
  // The temporary stream creates the file and closes it at the end of the statement, which lets
  // the script finish.
  std::ofstream(go).put('\n');
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_TRUE(ReportsClicks(session));
  Click(session, 2, 4);
  EXPECT_TRUE(WaitForPicture(session, WithPullDown(1, 1)));
}

TEST(Mouse, ReportsAreOffWhileStoppedAndAfterAnEndingSignal) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  ASSERT_TRUE(ReportsClicks(session));
  session.Signal(SIGTSTP);
  ASSERT_TRUE(session.WaitFor([&] {
    // The signal takes effect asynchronously, so the process state is polled until it reads 'T',
    // stopped.
    const auto stat = testing_support::ReadProcessStat(session.Pid());
    return stat && stat->state == 'T';
  }));
  EXPECT_TRUE(ReportsNothing(session));
  session.Signal(SIGCONT);
  ASSERT_TRUE(ReportsClicks(session));
  Click(session, 2, 12);
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(2, 1)));

  session.Signal(SIGTERM);
  ASSERT_TRUE(session.WaitExit().has_value());
  EXPECT_TRUE(ReportsNothing(session));
}

TEST(Mouse, ReportsAreOffAfterCtrlCAtATooSmallTerminal) {
  SessionOptions options;
  options.columns = 60;
  options.rows = 20;
  PtySession session(options);
  // At 60 by 20 the 80-column main screen can't be waited for. Seeing reports on also keeps the
  // final check from passing merely because they never started.
  ASSERT_TRUE(ReportsClicks(session));
  session.Send(testing_support::sent::kCtrlC);
  ASSERT_TRUE(session.WaitExit().has_value());
  EXPECT_TRUE(ReportsNothing(session));
}

TEST(Mouse, InTmuxThePaneAsksForSgrReports) {
  testing_support::MultiplexerOptions options;
  options.recordEnd = true;
  testing_support::MultiplexerSession session(options);
  ASSERT_TRUE(session.WaitFor([](const testing_support::VtermScreen& screen) {
    return screen.RowText(23, 2, 20) == "Screen Saver On (S)";
  })) << session.LastText();
  const std::string modes = "#{mouse_standard_flag}#{mouse_sgr_flag}#{mouse_button_flag}";
  // Standard and SGR flags are set, while the button flag, which stands for drag tracking, stays
  // 0.
  EXPECT_EQ(session.PaneFormat(modes), "110");
  session.SendText("q");
  session.SendText("y");
  const std::optional<int> status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << session.LastText();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(session.PaneFormat(modes), "000");
}

}  // namespace
}  // namespace e2e
