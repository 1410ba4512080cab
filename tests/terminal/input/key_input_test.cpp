#include "terminal/input/key_input.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "tests/support/fake_port.h"

namespace terminal {
namespace {

using std::chrono::milliseconds;

namespace keys = console::keys;
const std::string kLeft = keys::Extended(keys::kLeft);

// An event as a string: a key as itself, anything else described.
std::optional<std::string> Described(const std::optional<InputEvent>& event) {
  if (!event) return std::nullopt;
  if (const auto* key = std::get_if<std::string>(&*event)) return *key;
  if (const auto* report = std::get_if<CursorReport>(&*event)) {
    return "cursor at " + std::to_string(report->row) + "," + std::to_string(report->column);
  }
  if (std::holds_alternative<AttributesReport>(*event)) return "attributes";
  return "a click";
}

class KeyInputTest : public ::testing::Test {
 protected:
  void Type(std::string_view bytes) { port_.Type(std::string(bytes)); }
  PaceClock::time_point At(int ms) const { return port_.Start() + milliseconds(ms); }
  std::optional<std::string> Next(int ms) { return Described(input_.NextEvent(At(ms))); }
  std::vector<std::string> Drain(int ms) {
    std::vector<std::string> events;
    while (std::optional<std::string> event = Next(ms)) events.push_back(*event);
    return events;
  }

  testing_support::FakePort port_;
  KeyInput input_{port_};
};

TEST_F(KeyInputTest, TakesOnlyTheBytesOfTheNextKey) {
  Type("x\x1b[Dyz");
  EXPECT_EQ(Next(0), "x");
  EXPECT_EQ(port_.Unread(), 5u);
  EXPECT_EQ(Next(0), kLeft);
  EXPECT_EQ(port_.Unread(), 2u);
  EXPECT_EQ(Next(0), "y");
  EXPECT_EQ(Next(0), "z");
  EXPECT_EQ(Next(0), std::nullopt);
}

TEST_F(KeyInputTest, EventWaitingLooksWithoutReading) {
  EXPECT_FALSE(input_.EventWaiting());
  Type("ab");
  EXPECT_TRUE(input_.EventWaiting());
  EXPECT_EQ(port_.Unread(), 2u);
  EXPECT_EQ(Next(0), "a");
  EXPECT_TRUE(input_.EventWaiting());
  EXPECT_EQ(Next(0), "b");
  EXPECT_FALSE(input_.EventWaiting());
}

TEST_F(KeyInputTest, LoneEscAfterFiftyMillisecondsOfQuiet) {
  Type("\x1b");
  EXPECT_EQ(Next(0), std::nullopt);
  EXPECT_EQ(input_.SequenceDeadline(), At(50));
  EXPECT_EQ(Next(49), std::nullopt);
  EXPECT_EQ(Next(50), "\x1b");
  EXPECT_EQ(input_.SequenceDeadline(), std::nullopt);
}

// However late the program looks again, a sequence whose rest has come in
// the meantime is read whole.
TEST_F(KeyInputTest, ASequenceWhoseRestWaitsIsNeverTimedOut) {
  Type("\x1b[");
  EXPECT_EQ(Next(0), std::nullopt);
  Type("D");
  EXPECT_EQ(Next(500), kLeft);
}

// The quiet is counted from when the queue was found empty, not from the
// last byte read.
TEST_F(KeyInputTest, QuietCountsFromWhenTheInputWasFoundEmpty) {
  Type("\x1b");
  EXPECT_EQ(Next(0), std::nullopt);
  Type("[");
  input_.InputArrived();
  EXPECT_EQ(Next(60), std::nullopt);
  EXPECT_EQ(input_.SequenceDeadline(), At(110));
  EXPECT_EQ(Next(109), std::nullopt);
  EXPECT_EQ(Next(110), std::nullopt);
  EXPECT_EQ(input_.SequenceDeadline(), std::nullopt) << "the sequence is dropped";
  Type("A");
  input_.InputArrived();
  EXPECT_EQ(Next(110), "A");
}

TEST_F(KeyInputTest, AnUnfinishedSequenceFoundQuietIsDropped) {
  Type("\x1b[1;");
  EXPECT_EQ(Next(0), std::nullopt);
  EXPECT_EQ(Next(50), std::nullopt);
  Type("x");
  input_.InputArrived();
  EXPECT_EQ(Next(51), "x");
}

TEST_F(KeyInputTest, TheAnswerToACursorQueryIsNoKeyHoweverLate) {
  input_.CursorQuerySent(At(0));
  Type("a");
  EXPECT_EQ(Next(0), "a");
  EXPECT_EQ(input_.UnansweredQuerySince(), At(0));
  // Seconds later, in the middle of typing.
  Type("\x1b[12;34Rb\x1b[?1;2c");
  input_.InputArrived();
  EXPECT_EQ(Next(5000), "cursor at 12,34");
  EXPECT_EQ(Next(5000), "b");
  EXPECT_EQ(Next(5000), "attributes");
  EXPECT_EQ(input_.UnansweredQuerySince(), std::nullopt);
  EXPECT_EQ(Next(5000), std::nullopt);
}

// While the answer is awaited it may come in pieces, however slowly; the
// keys taken on the way go back in front, in order, and what follows the
// answer stays unread.
TEST_F(KeyInputTest, AnswerWaitKeepsKeysBeforeItOnly) {
  input_.CursorQuerySent(At(0));
  Type("ab\x1b[3;");
  std::deque<InputEvent> met;
  while (auto event = input_.NextEventInAnyTime(At(0))) met.push_back(*event);
  EXPECT_EQ(input_.NextEventInAnyTime(At(900)), std::nullopt);
  Type("4Rcd");
  input_.InputArrived();
  EXPECT_EQ(Described(input_.NextEventInAnyTime(At(1000))), "cursor at 3,4");
  EXPECT_EQ(port_.Unread(), 2u);
  input_.PutBack(std::move(met));
  EXPECT_EQ(Next(1000), "a");
  EXPECT_EQ(Next(1000), "b");
  EXPECT_EQ(Next(1000), "c");
}

// With no query on its way, the same bytes are a key (F3 as xterm sends it
// with a modifier field of 1).
TEST_F(KeyInputTest, WithoutAQueryTheSameBytesAreAKey) {
  Type("\x1b[1;1R");
  EXPECT_EQ(Next(0), keys::Extended(keys::kF3));
}

TEST_F(KeyInputTest, DiscardDropsTheQueueAndAWaitingEsc) {
  Type("a\x1b");
  EXPECT_EQ(Next(0), "a");
  EXPECT_EQ(Next(0), std::nullopt);
  Type("bc");
  input_.Discard();
  EXPECT_EQ(port_.Unread(), 0u);
  EXPECT_EQ(Next(100), std::nullopt);

  // A press read before is discarded too: its release is no click.
  Type("\x1b[<0;3;2M");
  input_.InputArrived();
  EXPECT_EQ(Next(100), std::nullopt);
  input_.Discard();
  Type("\x1b[<0;3;2m");
  input_.InputArrived();
  EXPECT_EQ(Next(200), std::nullopt);
}

// What the terminal needs while the screen cannot be seen: Ctrl+C among
// the keys typed since, and those keys kept without their clicks.
TEST_F(KeyInputTest, KeysSinceAPointShedTheirClicks) {
  Type("a\x03");
  input_.ReadAll(At(0));
  const std::size_t since = input_.EventsWaiting();
  ASSERT_EQ(since, 2u);
  EXPECT_TRUE(input_.Waiting("\x03", 0));
  EXPECT_FALSE(input_.Waiting("\x03", since));

  Type("b\x1b[<0;3;2M\x1b[<0;3;2mc\x03\x1b[<0;9;9M");
  input_.InputArrived();
  input_.ReadAll(At(0));
  EXPECT_TRUE(input_.Waiting("\x03", since));
  EXPECT_FALSE(input_.Waiting("a", since));
  input_.DropClicks(since);
  Type("\x1b[<0;9;9m");  // the release of a press made meanwhile
  input_.InputArrived();
  EXPECT_EQ(Drain(0), (std::vector<std::string>{"a", "\x03", "b", "c", "\x03"}));
}

}  // namespace
}  // namespace terminal
