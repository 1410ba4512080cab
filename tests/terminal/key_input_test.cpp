#include "terminal/input/key_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "console/keys.h"

namespace terminal {
namespace {

using std::chrono::milliseconds;

namespace keys = console::keys;
const std::string kLeft = keys::Extended(keys::kLeft);

// The input side of a terminal: a pipe that holds what was typed, read
// without waiting.
struct TypedKeys {
  TypedKeys() {
    if (pipe(ends) == 0) fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  }
  ~TypedKeys() {
    close(ends[0]);
    close(ends[1]);
  }
  int ends[2] = {-1, -1};
};

class KeyInputTest : public ::testing::Test {
 protected:
  void Type(std::string_view bytes) {
    ASSERT_EQ(write(typed_.ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int Unread() {
    int count = -1;
    ioctl(typed_.ends[0], FIONREAD, &count);
    return count;
  }
  PaceClock::time_point At(int ms) const { return start_ + milliseconds(ms); }

  TypedKeys typed_;
  PaceClock::time_point start_ = PaceClock::now();
  KeyInput input_{typed_.ends[0]};
};

TEST_F(KeyInputTest, TakesOnlyTheBytesOfTheNextKey) {
  Type("x\x1b[Dyz");
  EXPECT_EQ(input_.NextKey(At(0)), "x");
  EXPECT_EQ(Unread(), 5);
  EXPECT_EQ(input_.NextKey(At(0)), kLeft);
  EXPECT_EQ(Unread(), 2);
  EXPECT_EQ(input_.NextKey(At(0)), "y");
  EXPECT_EQ(input_.NextKey(At(0)), "z");
  EXPECT_EQ(input_.NextKey(At(0)), std::nullopt);
}

TEST_F(KeyInputTest, KeyWaitingLooksWithoutReading) {
  EXPECT_FALSE(input_.KeyWaiting());
  Type("ab");
  EXPECT_TRUE(input_.KeyWaiting());
  EXPECT_EQ(Unread(), 2);
  EXPECT_EQ(input_.NextKey(At(0)), "a");
  EXPECT_TRUE(input_.KeyWaiting());
  EXPECT_EQ(input_.NextKey(At(0)), "b");
  EXPECT_FALSE(input_.KeyWaiting());
}

TEST_F(KeyInputTest, LoneEscAfterFiftyMillisecondsOfQuiet) {
  Type("\x1b");
  EXPECT_EQ(input_.NextKey(At(0)), std::nullopt);
  EXPECT_EQ(input_.SequenceDeadline(), At(50));
  EXPECT_EQ(input_.NextKey(At(49)), std::nullopt);
  EXPECT_EQ(input_.NextKey(At(50)), "\x1b");
  EXPECT_EQ(input_.SequenceDeadline(), std::nullopt);
}

// However late the program looks again, a sequence whose rest has come in
// the meantime is read whole.
TEST_F(KeyInputTest, ASequenceWhoseRestWaitsIsNeverTimedOut) {
  Type("\x1b[");
  EXPECT_EQ(input_.NextKey(At(0)), std::nullopt);
  Type("D");
  EXPECT_EQ(input_.NextKey(At(500)), kLeft);
}

// The quiet is counted from when the queue was found empty, not from the
// last byte read.
TEST_F(KeyInputTest, QuietCountsFromWhenTheInputWasFoundEmpty) {
  Type("\x1b");
  EXPECT_EQ(input_.NextKey(At(0)), std::nullopt);
  Type("[");
  input_.InputArrived();
  EXPECT_EQ(input_.NextKey(At(60)), std::nullopt);
  EXPECT_EQ(input_.SequenceDeadline(), At(110));
  EXPECT_EQ(input_.NextKey(At(109)), std::nullopt);
  EXPECT_EQ(input_.NextKey(At(110)), std::nullopt);
  EXPECT_EQ(input_.SequenceDeadline(), std::nullopt) << "the sequence is dropped";
  Type("A");
  input_.InputArrived();
  EXPECT_EQ(input_.NextKey(At(110)), "A");
}

TEST_F(KeyInputTest, AnUnfinishedSequenceFoundQuietIsDropped) {
  Type("\x1b[1;");
  EXPECT_EQ(input_.NextKey(At(0)), std::nullopt);
  EXPECT_EQ(input_.NextKey(At(50)), std::nullopt);
  Type("x");
  input_.InputArrived();
  EXPECT_EQ(input_.NextKey(At(51)), "x");
}

TEST_F(KeyInputTest, TheAnswerToACursorQueryIsNoKeyHoweverLate) {
  input_.CursorQuerySent(At(0));
  Type("a");
  EXPECT_EQ(input_.TakeCursorReport(At(0)), std::nullopt);
  EXPECT_EQ(input_.UnansweredQuerySince(), At(0));
  // Seconds later, in the middle of typing.
  Type("\x1b[12;34Rb");
  input_.InputArrived();
  EXPECT_EQ(input_.NextKey(At(5000)), "a");
  EXPECT_EQ(input_.NextKey(At(5000)), "b");
  EXPECT_EQ(input_.TakeCursorReport(At(5000)), (std::pair{12, 34}));
  EXPECT_EQ(input_.UnansweredQuerySince(), std::nullopt);
  EXPECT_EQ(input_.NextKey(At(5000)), std::nullopt);
}

TEST_F(KeyInputTest, AnswerWaitKeepsKeysBeforeItOnly) {
  input_.CursorQuerySent(At(0));
  Type("ab\x1b[3;4Rcd");
  EXPECT_EQ(input_.TakeCursorReport(At(0)), (std::pair{3, 4}));
  EXPECT_EQ(Unread(), 2);
  EXPECT_EQ(input_.NextKey(At(0)), "a");
  EXPECT_EQ(input_.NextKey(At(0)), "b");
  EXPECT_EQ(input_.NextKey(At(0)), "c");
}

// With no query on its way, the same bytes are a key (F3 as xterm sends it
// with a modifier field of 1).
TEST_F(KeyInputTest, WithoutAQueryTheSameBytesAreAKey) {
  Type("\x1b[1;1R");
  EXPECT_EQ(input_.NextKey(At(0)), keys::Extended(keys::kF3));
}

}  // namespace
}  // namespace terminal
