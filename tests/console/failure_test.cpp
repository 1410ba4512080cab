/*
 * Runs the failure report and its closing sequence against an in-memory backend and compares the
 * rows left in the screen model. A test queues the keys to come, places the cursor and makes the
 * call; the end of the program arrives as an exception, so its status can be checked and the
 * screen read afterwards. The screen is shared by the whole process, so the fixture resets it and
 * attaches its own backend before each test.
 */
#include "console/failure.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>

#include "console/console.h"
#include "tests/support/memory_backend.h"
#include "tests/support/screen_text.h"

namespace {

using testing_support::MemoryBackend;
using testing_support::ProgramEnded;
using testing_support::RowText;

class ConsoleFailureReport : public ::testing::Test {
 protected:
  void SetUp() override {
    console::ResetScreen();
    console::Attach(keys);
  }

  static const console::ScreenModel& Screen() { return console::Screen(); }

  // Turns the ending into a value: ProgramEnded carries the status out, while a report that
  // returns is recorded as a failure and gives -1.
  int ReportAndEnd(std::string_view message, console::FailureSite site) {
    try {
      console::FailureReport(console::Screen(), keys, message, site);
    } catch (const ProgramEnded& ended) {
      return ended.status;
    }
    ADD_FAILURE() << "the report returned";
    return -1;
  }

  MemoryBackend keys;
};

TEST_F(ConsoleFailureReport, NamesMessageModuleAndAddress) {
  // Keys in afterDiscard become readable once the waiting ones have been discarded, so this one
  // survives to answer the closing prompt.
  keys.afterDiscard = {"k"};
  Locate(3, 40);
  EXPECT_EQ(ReportAndEnd(console::kOutOfMemory, console::FailureSite::kCommandTooLong), 1);
  // From row 3 the report moves to a new line, row 4. Its text takes 53 characters, and 27 blanks
  // fill the row to 80.
  EXPECT_EQ(RowText(Screen(), 4), "Out of memory in module MENU     at address 0004:0124" +
                                      std::string(27, ' '));
  EXPECT_EQ(RowText(Screen(), 6, 1, 31), "Hit any key to return to system");
}

// After a command the report goes below where the command left the cursor.
TEST_F(ConsoleFailureReport, FollowsTheCommandsCursor) {
  keys.afterDiscard = {"k"};
  keys.commandCursor = [](console::ScreenModel& screen) { screen.MoveCursor(7, 12); };
  Locate(3, 40);
  ReportAndEnd(console::kIllegalFunctionCall, console::FailureSite::kInterpreterNotStarted);
  EXPECT_EQ(RowText(Screen(), 8, 1, 21), "Illegal function call");
}

// Ctrl+Z at the closing sequence is the key it waits for: the program ends.
TEST_F(ConsoleFailureReport, CtrlZEndsItLikeAnyKey) {
  keys.afterDiscard = {console::keys::kSuspend};
  EXPECT_EQ(ReportAndEnd(console::kIllegalFunctionCall, console::FailureSite::kLocate), 1);
  EXPECT_EQ(keys.suspends, 0);
}

TEST_F(ConsoleFailureReport, FromRow25ScrollsTheWholeScreen) {
  keys.afterDiscard = {"k"};
  Locate(1, 1);
  PrintText("top row");
  Locate(25, 1);
  PrintText("bottom row");
  EXPECT_EQ(ReportAndEnd(console::kIllegalFunctionCall, console::FailureSite::kLocate), 1);
  // Four line ends from row 25: the report rises to row 22, the closing text to 24.
  EXPECT_EQ(RowText(Screen(), 21, 1, 10), "bottom row");
  EXPECT_EQ(RowText(Screen(), 22, 1, 21), "Illegal function call");
  EXPECT_EQ(RowText(Screen(), 23), std::string(80, ' '));
  EXPECT_EQ(RowText(Screen(), 24, 1, 31), "Hit any key to return to system");
  EXPECT_EQ(RowText(Screen(), 25), std::string(80, ' '));
  // Four scrolls put the old row 5, which was blank, here; the text of row 1 has left the screen.
  EXPECT_EQ(RowText(Screen(), 1, 1, 7), "       ");
}

TEST_F(ConsoleFailureReport, ClosingPausesDiscardsAndAwaitsAKey) {
  keys.Type({"a", "b"});
  // The empty entry is a read without a key and must not end the wait; "k" ends it, and "m" has to
  // stay unread.
  keys.afterDiscard = {"", "k", "m"};
  Locate(10, 5);
  console::ClosingSequence(console::Screen(), keys);
  EXPECT_EQ(RowText(Screen(), 11, 1, 32), "Hit any key to return to system ");
  EXPECT_EQ(RowText(Screen(), 12), std::string(80, ' '));
  ASSERT_EQ(keys.pauses.size(), 1u);
  EXPECT_GT(keys.pauses[0].count(), 0);
  EXPECT_EQ(keys.discards, 1);
  EXPECT_EQ(keys.script, (std::deque<std::string>{"m"}));
  EXPECT_EQ(Screen().CursorRow(), 12);
  EXPECT_EQ(Screen().CursorColumn(), 1);
}

// Keys that come in during the pause are waiting when the keys are
// discarded, so they are gone too.
TEST_F(ConsoleFailureReport, KeysTypedDuringThePauseAreDiscarded) {
  // The base call keeps the pause on record; the key is added after it, just before the pause
  // returns.
  struct TypingDuringPause : MemoryBackend {
    void Pause(const console::ScreenModel& screen, std::chrono::milliseconds duration) override {
      MemoryBackend::Pause(screen, duration);
      script.push_back("typed during the pause");
    }
  } typing;
  typing.afterDiscard = {"k", "m"};
  console::Attach(typing);
  console::ClosingSequence(console::Screen(), typing);
  // Had the discard come before the pause, the key typed during it would still be in the script.
  EXPECT_EQ(typing.script, (std::deque<std::string>{"m"}));
}

}  // namespace
