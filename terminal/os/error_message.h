// The program's messages on standard error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace terminal::tty {

// The width of the terminal a message is read on at the least.
constexpr std::size_t kMessageWidth = 80;

// Each line of `message` broken between words into lines of at most `width`
// columns (a character of UTF-8 one column); a word longer than a line, such
// as a long path, stands whole on a line of its own.
std::string BrokenBetweenWords(std::string_view message, std::size_t width = kMessageWidth);

// Writes `message` and a newline to standard error, broken between words
// into lines that fit the terminal.
void WriteErrorMessage(std::string_view message);

}  // namespace terminal::tty
