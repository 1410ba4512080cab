/*
 * Calls the console operations directly and checks their effect on the shared screen model:
 * cursor, colours, clearing, printing, key polling and the two ways the program ends. A normal end
 * blanks row 25 and gives status 0. A call out of range first prints a failure report and waits
 * for a key, then ends in the same way with status 1. Each test starts from a reset screen and a
 * fresh backend.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/memory_backend.h"
#include "tests/support/screen_text.h"

namespace {

using testing_support::Colours;
using testing_support::ColoursAt;
using testing_support::MemoryBackend;
using testing_support::ProgramEnded;
using testing_support::RowText;

// Four upper-case hexadecimal digits, ":" and four more.
bool IsAddress(const std::string& text) {
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  // Index 4 must be the colon and the others hexadecimal digits, as in "12AB:00FF". A text that is
  // too short, even an empty one, passes the loop and is caught by the length check after it.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 4 ? text[i] != ':' : !hex(text[i])) return false;
  }
  return text.size() == 9;
}

class ConsoleOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    console::ResetScreen();
    console::Attach(keys);
  }

  static const console::ScreenModel& Screen() { return console::Screen(); }

  MemoryBackend keys;
};

TEST_F(ConsoleOperations, LocateAcceptsTheWholeScreen) {
  // Rows and columns count from 1, so 25 and 80 are the last valid ones.
  Locate(25, 1);
  EXPECT_EQ(Screen().CursorRow(), 25);
  EXPECT_EQ(Screen().CursorColumn(), 1);
  Locate(1, 80);
  EXPECT_EQ(Screen().CursorRow(), 1);
  EXPECT_EQ(Screen().CursorColumn(), 80);
}

TEST_F(ConsoleOperations, SetColourAcceptsItsFullRange) {
  SetColour(31, 15);
  EXPECT_EQ(Screen().Foreground(), 31);
  EXPECT_EQ(Screen().Background(), 15);
  SetColour(0, 0);
  EXPECT_EQ(Screen().Foreground(), 0);
}

TEST_F(ConsoleOperations, ClearScreenInWhiteOnBlack) {
  // Other colours and some text first, so that the second clearing has something to replace.
  SetColour(2, 5);
  ClearScreen();
  PrintLine("something");
  SetColour(7, 0);
  ClearScreen();
  EXPECT_TRUE(testing_support::AllColours(Screen(), 1, 1, 25, 80, Colours{7, 0}));
  EXPECT_EQ(RowText(Screen(), 1), std::string(80, ' '));
  EXPECT_EQ(Screen().CursorRow(), 1);
  EXPECT_EQ(Screen().CursorColumn(), 1);
}

TEST_F(ConsoleOperations, PrintLineOnRow24EndsOnRow23) {
  Locate(25, 1);
  PrintText("status");
  Locate(24, 1);
  // Ending a line on row 24 scrolls rows 1 to 24 up by one: the text moves to row 23 and the
  // cursor stays on row 24. Row 25 takes no part, so the status text remains.
  PrintLine("last");
  EXPECT_EQ(RowText(Screen(), 23, 1, 5), "last ");
  EXPECT_EQ(RowText(Screen(), 24), std::string(80, ' '));
  EXPECT_EQ(RowText(Screen(), 25, 1, 7), "status ");
  EXPECT_EQ(Screen().CursorRow(), 24);
  EXPECT_EQ(Screen().CursorColumn(), 1);
}

TEST_F(ConsoleOperations, PrintTextStaysBehindItsLastCharacter) {
  Locate(4, 10);
  PrintText("abc");
  // Printing an empty text does not move the cursor: it stays at 10 + 3 = 13. An empty PrintLine
  // still ends the line.
  PrintText("");
  EXPECT_EQ(Screen().CursorRow(), 4);
  EXPECT_EQ(Screen().CursorColumn(), 13);
  PrintLine("");
  EXPECT_EQ(Screen().CursorRow(), 5);
  EXPECT_EQ(Screen().CursorColumn(), 1);
}

TEST_F(ConsoleOperations, PollKeyHandsOverTheKeyStrings) {
  keys.Type({"", testing_support::kUp, "q", "\x03"});
  EXPECT_EQ(PollKey(), "");
  // An extended key is a null character and a second one. The length is given because a C string
  // would stop at the null.
  EXPECT_EQ(PollKey(), std::string("\0H", 2));
  EXPECT_EQ(PollKey(), "q");
  EXPECT_EQ(PollKey(), "\x03");
  // A poll with nothing queued returns an empty string at once, and it counts as the fifth poll.
  EXPECT_EQ(PollKey(), "");
  EXPECT_EQ(keys.polls, 5);
}

TEST_F(ConsoleOperations, EndProgramBlanksRow25InThePair) {
  Locate(24, 1);
  PrintText("kept");
  Locate(25, 1);
  PrintText("status line");
  SetColour(19, 9);  // blinking cyan on blue: not the colours row 25 was written in
  try {
    EndProgram();
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 0);
  }
  EXPECT_EQ(RowText(Screen(), 24, 1, 4), "kept");
  EXPECT_EQ(ColoursAt(Screen(), 24, 1), (Colours{7, 0}));
  EXPECT_EQ(RowText(Screen(), 25), std::string(80, ' '));
  // Colour 19 is 16 + 3: the cells show colour 3, and the 16 turns up as their blink flag.
  EXPECT_TRUE(testing_support::AllColours(Screen(), 25, 1, 25, 80, Colours{3, 1}));
  EXPECT_TRUE(Screen().At(25, 80).blink);
  // A normal end neither waits for a key nor throws away those waiting; only the failure report
  // does.
  EXPECT_EQ(keys.waits, 0);
  EXPECT_EQ(keys.discards, 0);
}

// A call out of range ends the program with the failure report, then the
// closing sequence, and status 1.
struct RefusedCall {
  const char* name;
  // Lambdas without captures convert to this pointer, so each bad call can be written in the
  // table.
  void (*call)();
};

// Each value is one step outside its range: rows 1 to 25, columns 1 to 80, foreground 0 to 31,
// background 0 to 15.
const RefusedCall kRefusedCalls[] = {
    {"LocateRow0", [] { Locate(0, 1); }},
    {"LocateRow26", [] { Locate(26, 1); }},
    {"LocateColumn0", [] { Locate(5, 0); }},
    {"LocateColumn81", [] { Locate(5, 81); }},
    {"Foreground32", [] { SetColour(32, 0); }},
    {"ForegroundNegative", [] { SetColour(-1, 0); }},
    {"Background16", [] { SetColour(7, 16); }},
    {"BackgroundNegative", [] { SetColour(7, -1); }},
};

class ConsoleOperationsRefused : public ConsoleOperations,
                                 public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(ConsoleOperationsRefused, Report) {
  // The screen is cleared in one pair and another is set before the call, so the checks can tell
  // the colours already in the cells from the current ones.
  SetColour(2, 5);
  ClearScreen();
  Locate(5, 10);
  PrintText("before");
  SetColour(7, 0);
  keys.Type({"x", "y"});  // waiting when the report comes: discarded
  // Becomes available only after the discard, so the report has to take "k" and leave "l".
  keys.afterDiscard = {"k", "l"};
  try {
    GetParam().call();
    FAIL() << "the call returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 1);
  }
  const std::string report = RowText(Screen(), 6);
  // The fixed part is 52 characters and the address 9, which leaves 19 blanks of the 80. Only the
  // form of the address is checked, not its value.
  EXPECT_EQ(report.substr(0, 52), "Illegal function call in module MENU     at address ");
  EXPECT_TRUE(IsAddress(report.substr(52, 9))) << report;
  EXPECT_EQ(report.substr(61), std::string(19, ' '));
  EXPECT_EQ(RowText(Screen(), 5, 10, 15), "before");
  EXPECT_EQ(RowText(Screen(), 7), std::string(80, ' '));
  EXPECT_EQ(RowText(Screen(), 8), "Hit any key to return to system" + std::string(49, ' '));
  EXPECT_EQ(RowText(Screen(), 9), std::string(80, ' '));
  EXPECT_EQ(ColoursAt(Screen(), 6, 1), (Colours{2, 5}));  // the report keeps the cells' colours
  EXPECT_EQ(ColoursAt(Screen(), 8, 1), (Colours{2, 5}));
  // One pause and one discard for the whole report, before the key is awaited.
  EXPECT_EQ(keys.pauses.size(), 1u);
  EXPECT_EQ(keys.discards, 1);
  EXPECT_EQ(keys.script, (std::deque<std::string>{"l"}));  // one key awaited, and taken
  EXPECT_EQ(Screen().CursorRow(), 9);
  EXPECT_EQ(Screen().CursorColumn(), 1);
  EXPECT_EQ(RowText(Screen(), 25), std::string(80, ' '));
  // Ended as by EndProgram: row 25 blanked in the current pair, not left as cleared.
  EXPECT_TRUE(testing_support::AllColours(Screen(), 25, 1, 25, 80, Colours{7, 0}));
}

INSTANTIATE_TEST_SUITE_P(Calls, ConsoleOperationsRefused, ::testing::ValuesIn(kRefusedCalls),
                         [](const ::testing::TestParamInfo<RefusedCall>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
