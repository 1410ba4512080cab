// What the program wrote on standard error, held to the terminal's width.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Whether `written` (lines ended by "\n" or "\r\n") is `message` broken
// between words into lines of at most 80 columns, each word whole and a
// word longer than a line alone on its own; a line break in `message`
// counts as a space.
::testing::AssertionResult BrokenToFit(const std::string& written, const std::string& message);

// The same for a message not known in full: every line fits, or is one word.
::testing::AssertionResult LinesFit(const std::string& written);

}  // namespace testing_support
