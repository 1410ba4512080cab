// A terminal too small for the screen: nothing goes on until it is large
// enough, except Ctrl+C.
#include <algorithm>
#include <csignal>

#include "tests/terminal/session/session_fixture.h"

namespace {

using namespace session_testing;
namespace sequences = terminal::sequences;

class SessionTooSmall : public SessionTest {
 protected:
  void SetUp() override {
    port.Resize(0us, 20, 60);
    Start();
    screen.WriteText("the screen");
  }
};

// The keys typed meanwhile wait, clicks on the message are dropped, and
// the keys act once the screen has been presented.
TEST_F(SessionTooSmall, KeysWaitUntilTheScreenIsShown) {
  port.Type(100ms, "a\x1b[<0;5;5M\x1b[<0;5;5mb");
  port.Resize(2s, 25, 80);
  const std::string key = NextKey();
  EXPECT_GE(port.Elapsed(), 2s);
  EXPECT_EQ(key, "a");
  EXPECT_EQ(port.Terminal().RowText(1, 1, 10), "the screen");
  EXPECT_EQ(NextKey(), "b");
}

TEST_F(SessionTooSmall, TheMessageStaysUpWhileKeysWait) {
  port.Type(100ms, "x");
  port.Resize(1s, 20, 70);
  port.EndAt(3s);
  EXPECT_THROW(NextKey(), testing_support::SimulationOver);
  EXPECT_TRUE(Shows("70 x 20."));
  EXPECT_EQ(port.Unread(), 0u) << "everything typed is read and kept";
}

// Ctrl+Z at the message stops the program as a shell's job at once; the key
// waits for the screen like the others, its stop taken already.
TEST_F(SessionTooSmall, CtrlZStopsAtOnceAndWaitsAsAKey) {
  port.Type(100ms, "a\x1a");
  port.Resize(1s, 25, 80);
  EXPECT_EQ(NextKey(), "a");
  ASSERT_EQ(port.jobStops.size(), 1u);
  EXPECT_LT(port.jobStops[0], 1s);
  EXPECT_EQ(NextKey(), "\x1a");
  EXPECT_TRUE(Session().Suspend(screen));
  EXPECT_EQ(port.jobStops.size(), 1u) << "stopped twice";
  port.Type(port.Elapsed() + 10ms, "\x1a");
  EXPECT_EQ(NextKey(), "\x1a");
  EXPECT_TRUE(Session().Suspend(screen));
  EXPECT_EQ(port.jobStops.size(), 2u) << "a Ctrl+Z at the screen stops again";
}

TEST_F(SessionTooSmall, CtrlZWithoutJobControlWaitsAsAKey) {
  port.jobControl = false;
  port.Type(100ms, "a\x1a");
  port.Resize(1s, 25, 80);
  EXPECT_EQ(NextKey(), "a");
  EXPECT_EQ(NextKey(), "\x1a");
  EXPECT_EQ(std::count(port.log.begin(), port.log.end(), "stop as a job"), 0);
}

// The message covers what a command wrote: once the terminal is large
// enough the screen is drawn whole, not left to the message.
TEST_F(SessionTooSmall, AfterACommandTheScreenReplacesTheMessage) {
  port.Resize(0us, 25, 80);
  PollFor(100ms);
  port.commands.push_back({"command output"});
  Run();
  port.Resize(port.Elapsed() + 10ms, 20, 60);
  port.Resize(port.Elapsed() + 500ms, 25, 80);
  PollFor(1s);
  std::string sent;
  for (const auto& written : port.written) sent += written.bytes;
  ASSERT_NE(sent.find("enlarge"), std::string::npos) << "the message was shown";
  EXPECT_FALSE(Shows("enlarge"));
  EXPECT_EQ(port.Terminal().RowText(1, 1, 10), "the screen");
}

TEST_F(SessionTooSmall, CtrlCEndsTheProgramAsInterrupted) {
  port.Type(100ms, "x\x03");
  PortEnded ended;
  try {
    NextKey();
  } catch (const PortEnded& caught) {
    ended = caught;
  }
  EXPECT_EQ(ended.status, 128 + SIGINT);
  EXPECT_FALSE(port.InRawMode());
  EXPECT_FALSE(Shows("enlarge")) << "the message goes with the program";
  EXPECT_EQ(port.written.back().bytes.find(sequences::kMouseReportsOff), 0u);
}

// The terminal shrinks during a pause and the program ends before it polls
// again: the last screen is left as plain lines from the top, and the
// prompt follows them.
TEST_F(SessionTooSmall, EndingLeavesTheLinesAsText) {
  port.Resize(0us, 25, 80);
  Poll();
  screen.MoveCursor(3, 1);
  screen.WriteText("third row");
  port.Resize(port.Elapsed() + 10ms, 20, 60);
  Session().Pause(screen, 100ms);
  EXPECT_TRUE(Shows("enlarge"));
  const PortEnded ended = End(0);
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(port.Terminal().RowText(1, 1, 10), "the screen");
  EXPECT_EQ(port.Terminal().RowText(3, 1, 9), "third row");
  EXPECT_FALSE(Shows("enlarge"));
  EXPECT_EQ(port.Terminal().CursorRow(), 4);
  EXPECT_EQ(port.Terminal().CursorColumn(), 1);
  EXPECT_TRUE(port.Terminal().CursorVisible());
  EXPECT_FALSE(port.InRawMode());
}

}  // namespace
