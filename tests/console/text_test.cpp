/*
 * Tests the string functions of console with two tables: calls whose results are compared, and
 * calls with arguments out of range, which must not return. A refused call writes its message to
 * the shared console screen and leaves through a ProgramEnded exception with status 1. The fixture
 * for these resets that screen and attaches a memory backend before the call.
 */
#include "console/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/console.h"
#include "tests/support/memory_backend.h"
#include "tests/support/screen_text.h"

namespace {

using testing_support::ProgramEnded;

struct TextCase {
  const char* name;
  // Kept as a function so that the call runs inside its test and not while the table is built.
  std::function<std::string()> result;
  std::string expected;
};

// GoogleTest finds this overload by the argument type and prints the name in place of the raw
// bytes.
void PrintTo(const TextCase& testCase, std::ostream* out) { *out << testCase.name; }

// Codes above ASCII, which must pass through unchanged. Has to stand before kTextCases, which
// reads it during static initialisation, in order of definition.
const std::string kHighCodes = "\x80\xe4\xff";

// The signs ` { @ [ are the direct neighbours of a, z, A and Z, so a letter range off by one would
// show. MiddlePart counts from 1: start 2 and count 3 of "abcde" give "bcd". A start behind the
// last character gives empty text and is not refused.
const TextCase kTextCases[] = {
    {"UpperCaseOnlyLetters", [] { return console::UpperCase("abz ABZ 09 `{@[ !?"); },
     "ABZ ABZ 09 `{@[ !?"},
    {"UpperCaseKeepsHighCodes", [] { return console::UpperCase(kHighCodes + "q"); },
     kHighCodes + "Q"},
    {"UpperCaseOfEmpty", [] { return console::UpperCase(""); }, ""},
    {"LeftPartShort", [] { return console::LeftPart("abcd", 2); }, "ab"},
    {"LeftPartPastTheEnd", [] { return console::LeftPart("ab", 5); }, "ab"},
    {"LeftPartZero", [] { return console::LeftPart("ab", 0); }, ""},
    {"RightPartShort", [] { return console::RightPart("abcd", 3); }, "bcd"},
    {"RightPartPastTheEnd", [] { return console::RightPart("ab", 5); }, "ab"},
    {"RightPartZero", [] { return console::RightPart("ab", 0); }, ""},
    {"MiddlePartInside", [] { return console::MiddlePart("abcde", 2, 3); }, "bcd"},
    {"MiddlePartClippedAtTheEnd", [] { return console::MiddlePart("abcde", 4, 9); }, "de"},
    {"MiddlePartCountZero", [] { return console::MiddlePart("abc", 3, 0); }, ""},
    {"MiddlePartBehindTheLast", [] { return console::MiddlePart("abc", 4, 1); }, ""},
    {"MiddlePartFarBehind", [] { return console::MiddlePart("abc", 100, 1); }, ""},
    {"CharacterZero", [] { return console::Character(0); }, std::string(1, '\0')},
    {"Character255", [] { return console::Character(255); }, "\xff"},
    {"CharacterSpace", [] { return console::Character(32); }, " "},
};

class ConsoleText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ConsoleText, Edges) {
  EXPECT_EQ(GetParam().result(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Facilities, ConsoleText, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& test) {
                           return std::string(test.param.name);
                         });

struct RefusedText {
  const char* name;
  void (*call)();
};

void PrintTo(const RefusedText& testCase, std::ostream* out) { *out << testCase.name; }

const RefusedText kRefusedTexts[] = {
    {"LeftPartNegative", [] { console::LeftPart("ab", -1); }},
    {"RightPartNegative", [] { console::RightPart("ab", -1); }},
    {"MiddlePartStartZero", [] { console::MiddlePart("ab", 0, 1); }},
    {"MiddlePartCountNegative", [] { console::MiddlePart("ab", 1, -1); }},
    {"CharacterNegative", [] { console::Character(-1); }},
    {"Character256", [] { console::Character(256); }},
};

class ConsoleTextRefused : public ::testing::TestWithParam<RefusedText> {
 protected:
  void SetUp() override {
    // The screen is shared by the whole process; without the reset, output of an earlier case
    // would shift the message away from row 2.
    console::ResetScreen();
    console::Attach(keys);
    keys.afterDiscard = {"k"};
  }

  testing_support::MemoryBackend keys;
};

TEST_P(ConsoleTextRefused, Report) {
  try {
    GetParam().call();
    // FAIL also leaves the test, so the screen is read only after a call that ended as expected.
    FAIL() << "the call returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 1);
  }
  // The message is 36 characters long, so the range covers exactly its text.
  EXPECT_EQ(testing_support::RowText(console::Screen(), 2, 1, 36),
            "Illegal function call in module MENU");
}

INSTANTIATE_TEST_SUITE_P(Calls, ConsoleTextRefused, ::testing::ValuesIn(kRefusedTexts),
                         [](const ::testing::TestParamInfo<RefusedText>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
