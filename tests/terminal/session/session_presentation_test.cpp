// Presenting the screen while keys come and while nothing does.
#include <string>

#include "tests/support/renderer_check.h"
#include "tests/terminal/session/session_fixture.h"

namespace {

using namespace session_testing;
namespace sequences = terminal::sequences;

class SessionPresentation : public SessionTest {
 protected:
  void SetUp() override { Start(); }

  // When the frames from piece `first` of the output on were written: each
  // presentation is one write.
  std::vector<FakePort::Time> FramesSince(std::size_t first) const {
    std::vector<FakePort::Time> frames;
    for (std::size_t piece = first; piece < port.written.size(); ++piece) frames.push_back(port.written[piece].at);
    return frames;
  }
};

// 10,001 keys in one write, each changing the screen, the program taking
// 20 us of work per byte: frames are held back while keys wait, one at
// most every 50 ms, and the last picture shows the last key.
TEST_F(SessionPresentation, BurstPresentsAFramePer50ms) {
  constexpr int kKeys = 10'001;
  Poll();
  const std::size_t before = port.written.size();
  port.readCost = 20us;
  port.Type(std::string(kKeys, 's'));
  int keys = 0;
  for (int poll = 0; poll < 2 * kKeys && keys < kKeys; ++poll) {
    if (std::holds_alternative<std::string>(Poll())) {
      ++keys;
      screen.MoveCursor(1, 1);
      screen.WriteText(std::to_string(keys));
    }
  }
  ASSERT_EQ(keys, kKeys);
  const FakePort::Time lastKey = port.Now();
  Poll();

  const std::vector<FakePort::Time> frames = FramesSince(before);
  ASSERT_FALSE(frames.empty());
  for (std::size_t frame = 1; frame < frames.size(); ++frame) {
    if (frames[frame] < lastKey) {
      EXPECT_GE(frames[frame] - frames[frame - 1], 50ms) << "frame " << frame;
    }
  }
  EXPECT_LE(frames.size(), 6u) << "in " << (lastKey - port.Start()).count() << " of simulated time";
  std::size_t bytes = 0;
  for (std::size_t piece = before; piece < port.written.size(); ++piece) bytes += port.written[piece].bytes.size();
  EXPECT_LT(bytes, 1'000u);
  EXPECT_EQ(port.Terminal().RowText(1, 1, 5), "10001");
}

TEST_F(SessionPresentation, ChangeShownAtOnceThenAFramesWait) {
  Poll();
  screen.WriteText("changed");
  const auto before = port.Elapsed();
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Poll()));
  EXPECT_EQ(port.Terminal().RowText(1, 1, 7), "changed");
  EXPECT_EQ(port.Elapsed() - before, 50ms);
}

// 100,000 empty polls on an unchanged screen, the main loop's idle count
// before the saver, take about 27 s and wake the program about once a
// second.
TEST_F(SessionPresentation, IdlePollsArePacedAndSleepInSlices) {
  Poll();
  const long waitsBefore = port.waits;
  const auto before = port.Elapsed();
  for (int poll = 0; poll < 100'000; ++poll) Poll();
  const auto took = port.Elapsed() - before;
  EXPECT_GE(took, 26s);
  EXPECT_LE(took, 28s);
  EXPECT_LE(port.waits - waitsBefore, 30);
}

TEST_F(SessionPresentation, TheBellGoesWithTheNextPresentation) {
  Poll();
  const std::size_t before = port.written.size();
  Session().Bell();
  EXPECT_EQ(port.written.size(), before);
  Poll();
  ASSERT_EQ(port.written.size(), before + 1);
  EXPECT_EQ(port.written.back().bytes, sequences::kBell);
}

TEST_F(SessionPresentation, PausePresentsKeysStayQueued) {
  Poll();
  screen.WriteText("paused");
  port.Type(100ms, "k");
  const auto before = port.Elapsed();
  Session().Pause(screen, 500ms);
  EXPECT_EQ(port.Elapsed() - before, 500ms);
  EXPECT_EQ(port.Terminal().RowText(1, 1, 6), "paused");
  EXPECT_EQ(port.Unread(), 1u);
  EXPECT_EQ(NextKey(), "k");
}

TEST_F(SessionPresentation, LoneEscIsAKeyAfter50msOfQuiet) {
  Poll();
  port.Type("\x1b");
  const auto before = port.Elapsed();
  EXPECT_EQ(NextKey(), "\x1b");
  EXPECT_EQ(port.Elapsed() - before, 50ms);
}

TEST_F(SessionPresentation, WaitKeyPassesClicksOver) {
  Poll();
  port.Type(10ms, "\x1b[<0;5;5M\x1b[<0;5;5mz");
  EXPECT_EQ(Session().WaitKey(screen), "z");
}

class SessionClicks : public SessionTest {
 protected:
  // The next poll's result that is not nothing.
  console::Polled NextInput() {
    console::Polled polled;
    for (int poll = 0; poll < 10'000 && std::holds_alternative<std::monostate>(polled); ++poll) polled = Poll();
    return polled;
  }
};

TEST_F(SessionClicks, AClickComesAsAClickOnTheScreensCell) {
  Start();
  Poll();
  port.Type("\x1b[<0;12;3M\x1b[<0;12;3m");
  EXPECT_EQ(NextInput(), console::Polled(console::Click{3, 12, console::ClickButton::kLeft}));
}

// The screen stands from terminal row 8 and column 21 of 40 x 120; a click
// in the margin is one outside the screen's cells.
TEST_F(SessionClicks, CountFromTheScreensCornerOnALargerTerminal) {
  port.Resize(0us, 40, 120);
  Start();
  Poll();
  port.Type("\x1b[<0;46;9M\x1b[<0;46;9m");
  EXPECT_EQ(NextInput(), console::Polled(console::Click{2, 26, console::ClickButton::kLeft}));
  port.Type("\x1b[<2;1;1M\x1b[<2;1;1m");
  EXPECT_EQ(NextInput(), console::Polled(console::Click{-6, -19, console::ClickButton::kRight}));
}

}  // namespace

namespace {

using namespace session_testing;

// The renderer runs a row written to its last column on into the next row's
// first: the session switches line wrapping on first, should the terminal
// have it off.
TEST(SessionModes, LinesWrapWhereTheTerminalHadThemOff) {
  FakePort port;
  port.Terminal().Feed("\x1b[?7l");
  terminal::Session session(port, terminal::Capabilities{}, "UTF-8");
  console::ScreenModel screen;
  screen.SetColourPair(3, 1);
  screen.Clear();
  screen.MoveCursor(3, 1);
  screen.WriteText(std::string(80, 'a') + std::string(80, 'b'));
  session.PollInput(screen);
  EXPECT_EQ(port.Terminal().RowText(3), std::string(80, 'a'));
  EXPECT_EQ(port.Terminal().RowText(4), std::string(80, 'b'));
  EXPECT_FALSE(fuzzing::FirstDifference(port.Terminal(), screen, terminal::ColourMode::kAnsi16, {}).has_value());
}

}  // namespace

namespace {

using namespace session_testing;

// Up to the first screen: the cursor hidden once, the mouse reports asked
// for once, no synchronized update around a frame that small.
TEST(SessionModes, TheFirstScreenSetsEachModeOnce) {
  FakePort port;
  terminal::Session session(port, terminal::Capabilities{}, "UTF-8");
  console::ScreenModel screen;
  screen.SetColourPair(3, 1);
  screen.Clear();
  session.PollInput(screen);
  const std::string output = port.Output();
  EXPECT_EQ(Count(output, terminal::sequences::kHideCursor), 1) << testing::PrintToString(output);
  EXPECT_EQ(Count(output, terminal::sequences::kMouseReportsOn), 1);
  EXPECT_EQ(Count(output, terminal::sequences::kBeginUpdate), 0);
}

}  // namespace
