// Resizes, stops, hang-ups and the ways out.
#include <csignal>

#include "tests/terminal/session/session_fixture.h"

namespace {

using namespace session_testing;
namespace sequences = terminal::sequences;

class SessionSignals : public SessionTest {
 protected:
  void SetUp() override {
    Start();
    screen.WriteText("the screen");
    Poll();
  }
};

// A resized terminal may have moved or dropped what it showed: it is drawn
// afresh, in the middle of the larger terminal.
TEST_F(SessionSignals, AResizeDrawsTheScreenAgainInFull) {
  port.Resize(port.Elapsed() + 10ms, 27, 84);
  PollFor(100ms);
  EXPECT_EQ(port.Terminal().RowText(2, 3, 12), "the screen");
}

// Stopped from outside: the terminal is given back, and once continued it
// is taken again and drawn afresh.
TEST_F(SessionSignals, StopGivesBackContinueRetakes) {
  terminal::SignalArrivals stop;
  stop.stop = true;
  port.Signal(port.Elapsed() + 10ms, stop);
  port.log.clear();
  PollFor(100ms);
  const std::vector<std::string> expected = {"restore", "stop", "raw on", "write", "write"};
  EXPECT_EQ(port.log, expected);
  EXPECT_NE(port.emergencyRestore.find(sequences::kMouseReportsOff), std::string::npos);
  EXPECT_EQ(port.Terminal().RowText(1, 1, 10), "the screen");
  EXPECT_FALSE(port.Terminal().CursorVisible());
}

// Stopped and continued from outside (SIGSTOP, then SIGCONT): meanwhile a
// shell had the terminal, so it is taken again and drawn afresh.
TEST_F(SessionSignals, ContinueFromOutsideRedraws) {
  terminal::SignalArrivals resume;
  resume.resume = true;
  port.Signal(port.Elapsed() + 10ms, resume);
  port.Terminal().Feed("\x1b[H\x1b[2Jshell$ \x1b[?25h");
  port.log.clear();
  PollFor(100ms);
  const std::vector<std::string> expected = {"raw on", "write", "write"};
  EXPECT_EQ(port.log, expected);
  EXPECT_EQ(port.Terminal().RowText(1, 1, 10), "the screen");
  EXPECT_FALSE(port.Terminal().CursorVisible());
}

// Ctrl+Z: the terminal given back as for a stop from outside, the program
// stopped as a shell's job, and once continued taken again and drawn whole.
TEST_F(SessionSignals, SuspendStopsAsAJobAndRedraws) {
  port.Terminal().Feed("\x1b[H\x1b[2Jshell$ ");
  port.log.clear();
  EXPECT_TRUE(Session().Suspend(screen));
  const std::vector<std::string> expected = {"restore", "stop as a job", "raw on", "write"};
  EXPECT_EQ(port.log, expected);
  PollFor(100ms);
  EXPECT_EQ(port.Terminal().RowText(1, 1, 10), "the screen");
  EXPECT_FALSE(port.Terminal().CursorVisible());
}

// Ctrl+Z typed right after a key, while the frame for that key is held
// back for the keys waiting: that frame, and the bell the key rang, are on
// the terminal before the program stops.
TEST_F(SessionSignals, SuspendShowsTheLastFrameAndBellFirst) {
  port.Type(port.Elapsed() + 10ms, "x\x1a");
  EXPECT_EQ(NextKey(), "x");
  screen.MoveCursor(5, 1);
  screen.WriteText("after x");
  Session().Bell();
  port.log.clear();
  const std::size_t before = port.written.size();
  EXPECT_TRUE(Session().Suspend(screen));
  ASSERT_GE(port.log.size(), 3u);
  EXPECT_EQ(port.log[0], "write");
  EXPECT_EQ(port.log[2], "stop as a job");
  const std::string frame = port.written.at(before).bytes;
  EXPECT_NE(frame.find("after x"), std::string::npos);
  EXPECT_NE(frame.find(sequences::kBell), std::string::npos);
}

TEST_F(SessionSignals, NoSuspendWithoutJobControl) {
  port.jobControl = false;
  port.log.clear();
  EXPECT_FALSE(Session().Suspend(screen));
  EXPECT_TRUE(port.log.empty());
}

// Ctrl+L: whatever else wrote on the terminal goes, the screen unchanged.
TEST_F(SessionSignals, RedrawAllDrawsTheTerminalWhole) {
  port.Terminal().Feed("\x1b[1;1Hscribble");
  PollFor(100ms);
  EXPECT_EQ(port.Terminal().RowText(1, 1, 8), "scribble") << "nothing changed on the screen";
  Session().RedrawAll();
  PollFor(100ms);
  EXPECT_EQ(port.Terminal().RowText(1, 1, 10), "the screen");
}

TEST_F(SessionSignals, HangUpEndsAsSighupWould) {
  port.HangUp(port.Elapsed() + 10ms);
  try {
    PollFor(1s);
    ADD_FAILURE() << "the program went on";
  } catch (const PortEnded& ended) {
    EXPECT_EQ(ended.signal, SIGHUP);
  }
}

// The end: the screen left anchored at the top, the terminal the user's,
// the note written after.
TEST_F(SessionSignals, EndGivesTheTerminalBackThenWritesTheNote) {
  Session().SetExitNote("a note");
  port.log.clear();
  const PortEnded ended = End(3);
  EXPECT_EQ(ended.status, 3);
  EXPECT_EQ(ended.note, "a note");
  EXPECT_EQ(port.log.back(), "exit");
  EXPECT_EQ(port.log[port.log.size() - 2], "raw off");
  EXPECT_TRUE(port.Terminal().CursorVisible());
  EXPECT_EQ(port.Terminal().RowText(1, 1, 10), "the screen");
}

}  // namespace

// From the start on, before anything is drawn, a signal's way out gives the
// terminal back as it would with the fresh screen presented: the cursor
// shown on a fresh line below the screen.
TEST(SessionWayOut, KeptFromTheStartAsForTheFreshScreen) {
  FakePort port;
  console::ScreenModel screen;
  terminal::Session session(port, {}, "UTF-8");
  const std::string atStart = port.emergencyRestore;
  port.emergencyRestore.clear();
  session.PollInput(screen);
  EXPECT_FALSE(atStart.empty());
  EXPECT_EQ(atStart, port.emergencyRestore);
}
