/*
 * Types scripted keys into the line editor and checks the answer, the cells on the screen, the
 * bells and where the text cursor stood. EditorBackend records the cursor each time the editor
 * waits for a key, so entry n of waits is the state after n keys have been taken. Tests usually
 * mark rows, set the colour and position, queue the keys and then call ReadLine. Tables cover the
 * editing keys, the cleaning of answers and the row on which a line ends; single tests cover
 * limits, wrapping, scrolling and Break.
 */
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/memory_backend.h"
#include "tests/support/screen_text.h"

namespace {

namespace keys = console::keys;
using console::keys::Extended;
using console::TextCursor;
using testing_support::Colours;
using testing_support::ColoursAt;
using testing_support::kEnter;
using testing_support::kEsc;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::ProgramEnded;
using testing_support::RowText;

// kKeyCases is built from these strings, so they have to stand above it: objects at namespace
// scope are initialised from top to bottom within a file.
const std::string kHome = Extended(keys::kHome);
const std::string kEnd = Extended(keys::kEnd);
const std::string kInsert = Extended(keys::kInsert);
const std::string kDelete = Extended(keys::kDelete);
const std::string kCtrlLeft = Extended(keys::kCtrlLeft);
const std::string kCtrlRight = Extended(keys::kCtrlRight);
const std::string kCtrlEnd = Extended(keys::kCtrlEnd);
const std::string kBackspace = "\b";
const std::string kTab = "\t";
const std::string kCtrlC = "\x03";

// The state just before a key is taken. For "ab" and Enter there are three entries, and the last
// shows the cursor behind the "b".
struct Wait {
  TextCursor shape;
  int row;
  int column;
};

// Notes the text cursor and the cursor at every key wait. Each discard can
// be given the keys that arrive after it.
class EditorBackend : public testing_support::MemoryBackend {
 public:
  std::vector<Wait> waits;
  // One entry is used up per discard, in order. The override below does not consult the base
  // class's afterDiscard.
  std::deque<std::deque<std::string>> afterEachDiscard;

  std::string WaitKey(const console::ScreenModel& screen) override {
    // Recorded before the key is taken, so the last entry shows the editor as it was when the
    // final key arrived.
    waits.push_back({screen.Shape(), screen.CursorRow(), screen.CursorColumn()});
    return MemoryBackend::WaitKey(screen);
  }
  void DiscardKeys() override {
    ++discards;
    script.clear();
    // With no entries left, a discard leaves the script empty.
    if (!afterEachDiscard.empty()) {
      script = std::move(afterEachDiscard.front());
      afterEachDiscard.pop_front();
    }
  }
};

class LineInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen is shared by the whole process, while the backend is new for each test, so the
    // one is reset and the other attached again.
    console::ResetScreen();
    console::Attach(backend);
  }

  static console::ScreenModel& Screen() { return console::Screen(); }

  // Fills a row with dots in 7 on 1, so that every cell the editor writes
  // or blanks stands out.
  static void MarkRow(int row) {
    // Leaves 7 on 1 as the current pair and moves the cursor, so callers set their own colour and
    // position after marking rows.
    SetColour(7, 1);
    Locate(row, 1);
    PrintText(std::string(80, '.'));
  }

  // Each string is one keystroke and is added behind those already queued. TypeText, by contrast,
  // queues one keystroke per character.
  void Type(const std::vector<std::string>& keys) {
    for (const auto& key : keys) backend.script.push_back(key);
  }

  EditorBackend backend;
};

// ---------------------------------------------------------------------------
// The key table: keystrokes typed at row 10, column 5 over a row of dots,
// then Enter.

struct KeyCase {
  // Becomes part of the test's name, so it must be unique and free of blanks and punctuation.
  const char* name;
  std::vector<std::string> keys;
  // What ReadLine returns, with blanks at the ends dropped; shown keeps them. Right at the end of
  // "ab" gives the answer "ab" but shows "ab ".
  std::string answer;
  std::string shown;  // row 10 from column 5 on, up to the first dot left
  int column;         // where the text cursor stood when Enter was pressed
  // Checked for every case, so an entry that leaves it out demands silence.
  int bells = 0;
};

// Splits the text into strings of one character each, the form in which keystrokes are queued.
std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// The text starts at column 5, so column is 5 plus the edit position. In OverwriteReplaces, "abc"
// leads to column 8, Home goes back to 5, and "x" replaces "a" and moves to 6. Cells that lose
// their character are blanked, not given back their dots, hence "ab " after Backspace. Tab stops
// count from the start of the text: after "ab" a Tab goes to position 8, and "c" then ends at 9,
// column 14.
const KeyCase kKeyCases[] = {
    {"Typing", Keys("c:\\x"), "c:\\x", "c:\\x", 9},
    {"OverwriteReplaces", Join({Keys("abc"), {kHome}, Keys("x")}), "xbc", "xbc", 6},
    {"InsertShiftsTheRest", Join({Keys("ac"), {kLeft, kInsert}, Keys("b")}), "abc", "abc", 7},
    {"LeftEndsInsertMode", Join({Keys("ac"), {kLeft, kInsert}, Keys("b"), {kLeft}, Keys("d")}),
     "adc", "adc", 7},
    {"InsertKeyTwiceIsOverwrite", Join({Keys("abc"), {kHome, kInsert, kInsert}, Keys("x")}),
     "xbc", "xbc", 6},
    {"Code18TogglesInsert", Join({Keys("bc"), {kHome, "\x12"}, Keys("a")}), "abc", "abc", 6},
    {"BackspaceDeletesBehind", Join({Keys("abc"), {kBackspace}}), "ab", "ab ", 7},
    {"BackspaceAtZeroDeletesFirst", Join({Keys("abc"), {kHome, kBackspace}}), "bc", "bc ", 5},
    {"BackspaceOnEmptyText", {kBackspace}, "", "", 5},
    {"BackspaceKeepsInsertMode",
     Join({Keys("abc"), {kLeft, kInsert, kBackspace}, Keys("x")}), "axc", "axc", 7},
    {"DeleteAtEndDoesNothing", Join({Keys("abc"), {kDelete}}), "abc", "abc", 8},
    {"DeleteInTheMiddle", Join({Keys("abc"), {kHome, kDelete}}), "bc", "bc ", 5},
    {"RightInTheText", Join({Keys("abc"), {kHome, kRight, kRight}, Keys("x")}), "abx", "abx", 8},
    {"RightAtEndAppendsBlank", Join({Keys("ab"), {kRight}}), "ab", "ab ", 8},
    {"Code28IsRight", Join({Keys("ab"), {"\x1c"}, Keys("c")}), "ab c", "ab c", 9},
    {"Code29IsLeft", Join({Keys("ab"), {"\x1d"}, Keys("x")}), "ax", "ax", 7},
    {"HomeAndEnd", Join({Keys("abc"), {kHome, kEnd}, Keys("d")}), "abcd", "abcd", 9},
    {"Code11IsHomeCode14IsEnd", Join({Keys("bc"), {"\x0b"}, Keys("a"), {"\x0e"}, Keys("d")}),
     "acd", "acd", 8},
    {"CtrlLeftToWordStart", Join({Keys("c:\\games\\starq"), {kCtrlLeft}, Keys("X")}),
     "c:\\games\\Xtarq", "c:\\games\\Xtarq", 15},
    {"CtrlLeftTwice", Join({Keys("c:\\games\\starq"), {kCtrlLeft, kCtrlLeft}, Keys("X")}),
     "c:\\Xames\\starq", "c:\\Xames\\starq", 9},
    {"CtrlLeftPastFirstWord", Join({Keys("ab cd"), {kCtrlLeft, kCtrlLeft, kCtrlLeft}, Keys("X")}),
     "Xb cd", "Xb cd", 6},
    {"Code2IsCtrlLeft", Join({Keys("ab cd"), {"\x02"}, Keys("X")}), "ab Xd", "ab Xd", 9},
    {"CtrlRightToNextWord", Join({Keys("c:\\games"), {kHome, kCtrlRight}, Keys("X")}),
     "c:\\Xames", "c:\\Xames", 9},
    {"CtrlRightFromSeparator", Join({Keys("a  7b"), {kHome, kRight, kCtrlRight}, Keys("X")}),
     "a  Xb", "a  Xb", 9},
    {"CtrlRightInLastWordGoesToEnd", Join({Keys("ab1"), {kHome, "\x06"}, Keys("X")}), "ab1X",
     "ab1X", 9},
    {"CtrlEndCutsTheRest", Join({Keys("abcdef"), {kHome, kRight, kRight, kCtrlEnd}}), "ab",
     "ab    ", 7},
    {"Code5IsCtrlEnd", Join({Keys("abc"), {kHome, "\x05"}}), "", "   ", 5},
    {"EscClearsTheText", Join({Keys("abc"), {kEsc}, Keys("d")}), "d", "d  ", 6},
    {"Code21IsEsc", Join({Keys("abc"), {"\x15"}}), "", "   ", 5},
    {"TabToNextStop", Join({Keys("ab"), {kTab}, Keys("c")}), "ab      c", "ab      c", 14},
    {"TabOnAStopTakesEight", Join({Keys("abcdefgh"), {kTab}, Keys("i")}),
     "abcdefgh        i", "abcdefgh        i", 22},
    {"TabInsertsInInsertMode", Join({Keys("ab"), {kHome, kRight, kInsert, kTab}}), "a       b",
     "a       b", 13},
    {"TabOverwritesInOverwriteMode", Join({Keys("abcd"), {kHome, kRight, kTab}}), "a",
     "a       ", 13},
    {"Code10EndsInsertMode", Join({Keys("abc"), {kHome, kInsert, "\n"}, Keys("x")}), "xbc",
     "xbc", 6},
    {"TypedControlCodes", {"\x01", "\x04", "\x1a"}, "\x01\x04\x1a", "\x01\x04\x1a", 8},
    {"BellKeys",
     Join({Keys("ab"), {Extended(keys::kUp), Extended(keys::kDown), "\x07", "\x0c", "\x1e", "\x1f", "\x14",
                        Extended(keys::kPageUp), Extended(keys::kPageDown), Extended(keys::kCtrlHome), Extended(keys::kAltA), Extended(keys::kShiftF1),
                        Extended(keys::kShiftTab), Extended(keys::kCtrlPageUp)}}),
     "ab", "ab", 7, 14},
    {"FunctionKeysIgnored",
     Join({Keys("ab"), {Extended(keys::kF1), Extended(keys::kF10), Extended(keys::kF11), Extended(keys::kF12)}}), "ab", "ab",
     7, 0},
};

class LineInputKeys : public LineInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LineInputKeys, Edit) {
  const KeyCase& c = GetParam();
  // Comes before the colour and position are set, because it changes both.
  MarkRow(10);
  SetColour(0, 5);
  Locate(10, 5);
  Type(c.keys);
  Type({kEnter});

  EXPECT_EQ(ReadLine(), c.answer);

  const std::string afterText = RowText(Screen(), 10, 5, 80);
  // The first dot left marks the end of what the editor wrote, so a cell written or blanked too
  // many fails here. For the same reason no case may have a dot in its text.
  EXPECT_EQ(afterText.substr(0, afterText.find('.')), c.shown);
  // Covers the blanked cells too: they take the current pair, not the 7 on 1 of the marked row.
  for (int column = 5; column < 5 + static_cast<int>(c.shown.size()); ++column) {
    EXPECT_EQ(ColoursAt(Screen(), 10, column), (Colours{0, 5})) << "column " << column;
  }
  // Calling back() on an empty vector is undefined, so the test stops here if no key was waited
  // for.
  ASSERT_FALSE(backend.waits.empty());
  EXPECT_EQ(backend.waits.back().row, 10);
  EXPECT_EQ(backend.waits.back().column, c.column);
  EXPECT_EQ(backend.bells, c.bells);
  EXPECT_EQ(Screen().CursorRow(), 11);
  EXPECT_EQ(Screen().CursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, LineInputKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& param) {
                           return std::string(param.param.name);
                         });

// ---------------------------------------------------------------------------
// Answer rules.

struct AnswerCase {
  const char* name;
  std::string typed;
  std::string answer;
};

// Unquoted text loses the blanks at both ends. If the first character after leading blanks is a
// quote, the answer runs to the closing quote and keeps its blanks and commas, so blanks, quote, "
// a ", quote gives " a ". Without a closing quote it runs to the end of the text, trailing blanks
// included. A quote further inside is an ordinary character.
const AnswerCase kAnswerCases[] = {
    {"Empty", "", ""},
    {"OnlySpaces", "    ", ""},
    {"SpacesAroundDropped", "  c:\\games  ", "c:\\games"},
    {"InnerSpacesKept", "a b  c", "a b  c"},
    {"QuotedWithComma", "\"a,b\"", "a,b"},
    {"QuotedKeepsItsSpaces", "  \" a \"", " a "},
    {"QuotedThenSpaces", "\"ab\"   ", "ab"},
    {"QuoteNeverClosed", "\"abc", "abc"},
    {"QuoteNeverClosedWithComma", "\"a,b ", "a,b "},
    {"EmptyQuotes", "\"\"", ""},
    {"QuoteInsideText", "a\"b", "a\"b"},
};

class LineInputAnswers : public LineInputTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(LineInputAnswers, Cleans) {
  const AnswerCase& c = GetParam();
  Locate(16, 20);
  backend.TypeText(c.typed);
  Type({kEnter});
  EXPECT_EQ(ReadLine(), c.answer);
  // Row 17 shows that the text was accepted at once; a refusal would have ended further down.
  EXPECT_EQ(Screen().CursorRow(), 17);
  EXPECT_EQ(Screen().CursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, LineInputAnswers, ::testing::ValuesIn(kAnswerCases),
                         [](const ::testing::TestParamInfo<AnswerCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(LineInputTest, RefusedTextIsAskedForAgainTwoRowsBelow) {
  // The first text has a comma outside quotes, the second has a character other than a blank
  // behind its closing quote.
  for (const char* refused : {"c:,x", "\"ab\"x"}) {
    console::ResetScreen();
    // The index worked out below counts from the first key of this round, so entries of the round
    // before must go.
    backend.waits.clear();
    MarkRow(17);
    SetColour(0, 5);
    Locate(16, 20);
    backend.TypeText(refused);
    Type({kEnter});
    backend.TypeText("ok");
    Type({kEnter});

    EXPECT_EQ(ReadLine(), "ok") << refused;

    EXPECT_EQ(RowText(Screen(), 17), std::string(80, '.')) << "row below the input is skipped";
    EXPECT_EQ(RowText(Screen(), 18), "Redo from start" + std::string(65, ' '));
    EXPECT_EQ(ColoursAt(Screen(), 18, 1), (Colours{0, 5}));
    EXPECT_EQ(ColoursAt(Screen(), 18, 15), (Colours{0, 5}));
    EXPECT_EQ(RowText(Screen(), 19, 1, 3), "ok ");
    EXPECT_EQ(ColoursAt(Screen(), 19, 1), (Colours{0, 5}));
    // The refused text takes one wait per character and Enter one more. For "c:,x" those are waits
    // 0 to 4, and the retry begins with wait 5.
    const std::size_t firstWaitOfRetry = std::string(refused).size() + 1;
    ASSERT_GT(backend.waits.size(), firstWaitOfRetry);
    const Wait& firstOfRetry = backend.waits[firstWaitOfRetry];
    EXPECT_EQ(firstOfRetry.row, 19);
    EXPECT_EQ(firstOfRetry.column, 1);
    // The retry is answered on row 19, so its Enter leads to row 20.
    EXPECT_EQ(Screen().CursorRow(), 20);
    EXPECT_EQ(Screen().CursorColumn(), 1);
  }
}

// ---------------------------------------------------------------------------
// Text cursor, limits, wrapping and scrolling.

TEST_F(LineInputTest, CursorShowsTheModeThenHides) {
  Locate(5, 5);
  Type({"a", kInsert, "b", kLeft, kEnter});
  EXPECT_EQ(ReadLine(), "ab");

  ASSERT_EQ(backend.waits.size(), 5u);
  // Insert is the key taken at wait 1, so the block shows from wait 2. Left is taken at wait 3 and
  // ends insert mode, so wait 4 is back to the underline.
  const TextCursor expected[] = {TextCursor::kUnderline, TextCursor::kUnderline,
                                 TextCursor::kBlock, TextCursor::kBlock, TextCursor::kUnderline};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(backend.waits[i].shape, expected[i]) << "wait " << i;
  }
  EXPECT_EQ(Screen().Shape(), TextCursor::kHidden);
}

TEST_F(LineInputTest, TextIsLimitedTo255CharactersWithTheBell) {
  Locate(1, 1);
  backend.TypeText(std::string(255, 'a'));
  // Three keys try to lengthen a full text: "b" at its end, "c" in insert mode at its start, and
  // Right, which would append a blank.
  Type({"b", kHome, kInsert, "c", kEnd, kRight, kEnter});

  EXPECT_EQ(ReadLine(), std::string(255, 'a'));
  EXPECT_EQ(backend.bells, 3);  // "b", inserting "c", Right at the end
  // 255 characters from column 1 fill three rows of 80 and 15 cells of row 4; the cell behind them
  // is blank for the cursor.
  EXPECT_EQ(RowText(Screen(), 4, 1, 16), std::string(15, 'a') + " ");
}

// Each blank a Tab is due is taken like a typed character: those past the
// 255th are refused, each with the bell. (Blanks at the start of the text
// are dropped from the answer; the screen shows them.)
TEST_F(LineInputTest, TabAtTheLimitRingsForEachRefusedBlank) {
  struct Case {
    const char* what;
    std::size_t typed;
    std::vector<std::string> keys;  // after the typed characters, before Tab
    std::string start;              // what row 1 then starts with
    std::size_t answered;           // characters in the answer
    int bells;
    int row, column;                // of the edit position at the last wait
  };
  // From position 250 the next stop is 256, so six blanks are due, five fit and one rings.
  // Position 255 is then row 4, column 16. At the start eight are due: insert mode has room for
  // one beside 254 characters and rings seven times, while overwriting replaces eight characters
  // and adds none, leaving 246.
  const std::vector<Case> cases = {
      {"six due at the end, five taken", 250, {}, "aaaa", 250, 1, 4, 16},
      {"eight due at the start in insert mode, one taken", 254, {kHome, kInsert}, " aaa", 254, 7, 1, 2},
      {"eight due at the start in overwrite mode, all taken", 254, {kHome}, "        aaa", 246, 0, 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Screen, bells and waits carry over between cases, so each case clears them first.
    console::ResetScreen();
    backend.bells = 0;
    backend.waits.clear();
    Locate(1, 1);
    backend.TypeText(std::string(c.typed, 'a'));
    for (const std::string& key : c.keys) Type({key});
    Type({kTab, kEnter});

    EXPECT_EQ(ReadLine(), std::string(c.answered, 'a'));
    EXPECT_EQ(RowText(Screen(), 1, 1, static_cast<int>(c.start.size())), c.start);
    EXPECT_EQ(backend.bells, c.bells);
    EXPECT_EQ(backend.waits.back().row, c.row);
    EXPECT_EQ(backend.waits.back().column, c.column);
  }
}

TEST_F(LineInputTest, TextPastColumn80GoesOnAtColumn1) {
  MarkRow(11);
  SetColour(0, 5);
  Locate(10, 75);
  backend.TypeText("abcdefghij");
  Type({kHome, kInsert, "X", kEnter});

  EXPECT_EQ(ReadLine(), "Xabcdefghij");
  // Six cells are left from column 75. "abcdef" filled them at first; inserting "X" pushes "f" on
  // to the start of row 11.
  EXPECT_EQ(RowText(Screen(), 10, 75, 80), "Xabcde");
  // The dot in column 6 shows that redrawing stops behind the moved text.
  EXPECT_EQ(RowText(Screen(), 11, 1, 6), "fghij.");
  EXPECT_EQ(backend.waits.back().row, 10);
  EXPECT_EQ(backend.waits.back().column, 76);
  EXPECT_EQ(Screen().CursorRow(), 11) << "Enter on row 10 ends the line from there";
}

TEST_F(LineInputTest, FullRowShowsTheCursorOnTheNextRow) {
  MarkRow(11);
  SetColour(0, 5);
  Locate(10, 71);
  backend.TypeText("0123456789");
  Type({kEnter});

  EXPECT_EQ(ReadLine(), "0123456789");
  EXPECT_EQ(backend.waits.back().row, 11);
  EXPECT_EQ(backend.waits.back().column, 1);
  // Only the cell under the cursor is blanked; the dot beside it stays.
  EXPECT_EQ(RowText(Screen(), 11, 1, 2), " .");
  EXPECT_EQ(ColoursAt(Screen(), 11, 1), (Colours{0, 5}));
  // Enter counts from row 11, where the cursor stands, although the text itself takes up row 10
  // alone.
  EXPECT_EQ(Screen().CursorRow(), 12);
  EXPECT_EQ(Screen().CursorColumn(), 1);
}

TEST_F(LineInputTest, TextPastRow24ScrollsAndTheStartFollows) {
  MarkRow(1);
  SetColour(2, 0);
  Locate(2, 1);
  PrintText("second row");
  SetColour(4, 7);
  // Row 25 gets a text and a pair of its own, so that any change the scroll makes to it would
  // show.
  Locate(25, 1);
  PrintText("row 25");
  SetColour(0, 5);
  Locate(24, 75);
  backend.TypeText("abcdefghij");
  // Home must find the start on row 23 after the scroll. Ctrl-Left then returns to it, as the text
  // is a single word, and Ctrl-End clears both rows before "Y" is typed.
  Type({kHome, "X", kEnd, kCtrlLeft, kCtrlEnd, "Y", kEnter});

  EXPECT_EQ(ReadLine(), "Y");
  // One scroll has pushed the dots of row 1 off the screen and moved row 2 up.
  EXPECT_EQ(RowText(Screen(), 1, 1, 10), "second row");
  EXPECT_EQ(RowText(Screen(), 23, 75, 80), "Y     ");
  EXPECT_EQ(RowText(Screen(), 24, 1, 5), "     ");
  EXPECT_EQ(RowText(Screen(), 25, 1, 6), "row 25");
  EXPECT_EQ(ColoursAt(Screen(), 25, 1), (Colours{4, 7}));
  // Enter is pressed on row 23, so the line end reaches row 24 without another scroll.
  EXPECT_EQ(Screen().CursorRow(), 24);
}

TEST_F(LineInputTest, CursorFollowsTheScrolledText) {
  Locate(24, 75);
  backend.TypeText("abcdefghij");
  Type({kHome, "X", kEnter});

  EXPECT_EQ(ReadLine(), "Xbcdefghij");
  // After "abcdef" fills the row, the cursor waits at column 1 of the
  // scrolled-in row 24.
  EXPECT_EQ(backend.waits[6].row, 24);
  EXPECT_EQ(backend.waits[6].column, 1);
  // Home goes to where the first character now is, one row higher than it was typed, and "X" moves
  // one column on.
  EXPECT_EQ(backend.waits.back().row, 23);
  EXPECT_EQ(backend.waits.back().column, 76);
}

TEST_F(LineInputTest, InputOnRow25ContinuesOnRow24) {
  SetColour(0, 5);
  Locate(25, 78);
  backend.TypeText("abcde");
  Type({kHome, "X", kEnter});

  EXPECT_EQ(ReadLine(), "Xbcde");
  // Three cells are left from column 78. Row 25 keeps them through both scrolls, while "de" goes
  // on at the start of row 24.
  EXPECT_EQ(RowText(Screen(), 25, 78, 80), "Xbc");
  EXPECT_EQ(RowText(Screen(), 23, 1, 3), "de ") << "row 24 scrolled once more by the final line end";
}

// ---------------------------------------------------------------------------
// Enter ends the line from the row the cursor stands on, wherever that is in
// the text: a refused text (its last character a comma) shows "Redo from
// start" two rows below that row and is asked for again on the row after,
// over the rows of a longer text.

struct LineEndCase {
  const char* name;
  int rows;           // rows the text takes from row 5, column 20
  bool cursorOnLast;  // else Home puts it on the first row
  int enterRow;       // the row Enter is pressed on
};

// A text of n rows from row 5 ends on row 4 + n, so Enter at the end of four rows is pressed on
// row 8.
const LineEndCase kLineEndCases[] = {
    {"OneRowFirst", 1, false, 5}, {"OneRowLast", 1, true, 5},
    {"TwoRowsFirst", 2, false, 5}, {"TwoRowsLast", 2, true, 6},
    {"FourRowsFirst", 4, false, 5}, {"FourRowsLast", 4, true, 8},
};

class LineInputLineEnd : public LineInputTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LineInputLineEnd, EndsFromCursorRow) {
  const LineEndCase& c = GetParam();
  // Columns 20 to 80 on the first row, whole rows between, ten cells on the last.
  const std::size_t length = c.rows == 1 ? 10 : 61 + 80 * static_cast<std::size_t>(c.rows - 2) + 10;
  // The comma outside quotes gets the text refused. The longest text, four rows, has 61 + 160 + 10
  // = 231 characters and stays below the limit of 255.
  const std::string text = std::string(length - 1, 'a') + ",";
  SetColour(0, 5);
  Locate(5, 20);
  backend.TypeText(text);
  // Pressing one key in either case keeps the count of waits the same for both.
  Type({c.cursorOnLast ? kEnd : kHome, kEnter});
  backend.TypeText("ok");
  Type({kEnter});

  EXPECT_EQ(ReadLine(), "ok");

  const int redoRow = c.enterRow + 2;
  EXPECT_EQ(RowText(Screen(), redoRow, 1, 15), "Redo from start");
  // True when the message falls on a row the text still covers. Four rows from row 5 reach row 8,
  // and Enter on row 5 puts the message on row 7.
  if (redoRow < 5 + c.rows) {
    EXPECT_EQ(RowText(Screen(), redoRow, 16, 20), "aaaaa") << "the rest of the refused text's row stays";
  }
  // Before the retry come one wait per character, one for Home or End and one for Enter.
  const Wait& firstOfRetry = backend.waits[text.size() + 2];
  EXPECT_EQ(firstOfRetry.row, c.enterRow + 3);
  EXPECT_EQ(firstOfRetry.column, 1);
  EXPECT_EQ(RowText(Screen(), c.enterRow + 3, 1, 2), "ok");
  EXPECT_EQ(Screen().CursorRow(), c.enterRow + 4);
  EXPECT_EQ(Screen().CursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, LineInputLineEnd, ::testing::ValuesIn(kLineEndCases),
                         [](const ::testing::TestParamInfo<LineEndCase>& param) {
                           return std::string(param.param.name);
                         });

// ---------------------------------------------------------------------------
// Break.

TEST_F(LineInputTest, CtrlCBreaksOffBehindTheText) {
  SetColour(0, 5);
  Locate(10, 5);
  backend.TypeText("abc");
  // The two steps left put the cursor inside the text, which makes the place of the Break text
  // telling: behind the last character, not at the cursor.
  Type({kLeft, kLeft, kCtrlC, "typed ahead"});
  // Keys are discarded twice. The first discard drops "typed ahead", the second drops "still
  // waiting", and "x" is left to end the closing wait.
  backend.afterEachDiscard = {{"still waiting"}, {"x"}};

  try {
    ReadLine();
    FAIL() << "ReadLine returned";
  } catch (const ProgramEnded& ended) {
    // Break ends the program with status 0, where a failure report ends it with 1.
    EXPECT_EQ(ended.status, 0);
  }

  EXPECT_EQ(RowText(Screen(), 10, 5, 15), "abc*Break* ");
  EXPECT_EQ(ColoursAt(Screen(), 10, 8), (Colours{7, 0})) << "plain output keeps the cell's colours";
  EXPECT_EQ(RowText(Screen(), 11, 1, 31), "Hit any key to return to system");
  EXPECT_EQ(RowText(Screen(), 25), std::string(80, ' '));
  EXPECT_EQ(ColoursAt(Screen(), 25, 1), (Colours{0, 5})) << "row 25 blanked in the current pair";
  EXPECT_EQ(backend.discards, 2);
  // The closing wait has taken "x", and nothing typed earlier has survived.
  EXPECT_TRUE(backend.script.empty());
  EXPECT_EQ(Screen().Shape(), TextCursor::kHidden);
}

TEST_F(LineInputTest, BreakAtAFullRowWritesOnTheNextRow) {
  Locate(10, 71);
  // Ten characters from column 71 fill the row, so the place behind the text is column 1 of row
  // 11.
  backend.TypeText("0123456789");
  Type({kCtrlC});
  // The first entry is empty on purpose: an "x" given to the first discard would be dropped by the
  // second, leaving no key for the closing wait.
  backend.afterEachDiscard = {{}, {"x"}};
  EXPECT_THROW(ReadLine(), ProgramEnded);
  EXPECT_EQ(RowText(Screen(), 11, 1, 7), "*Break*");
}

}  // namespace
