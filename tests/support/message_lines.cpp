/*
 * Checks that a message was wrapped without losing or changing a word: first the shape of its
 * lines, then, with the breaks turned back into spaces, its text. BrokenToFit relies on LinesFit
 * having passed.
 */
#include "tests/support/message_lines.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace testing_support {
namespace {

constexpr std::size_t kWidth = 80;

std::size_t Columns(const std::string& text) {
  // Leaves out UTF-8 continuation bytes, so a two-byte letter counts as one column.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

}  // namespace

::testing::AssertionResult LinesFit(const std::string& written) {
  std::string text = written;
  std::erase(text, '\r');
  if (text.empty() || text.back() != '\n') return ::testing::AssertionFailure() << "no line end: " << written;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const bool oneWord = line.find(' ') == std::string::npos;
    if (line.empty() || line.front() == ' ' || line.back() == ' ' || (Columns(line) > kWidth && !oneWord)) {
      return ::testing::AssertionFailure() << "not broken between words into " << kWidth
                                           << " columns at \"" << line << "\" in:\n" << text;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BrokenToFit(const std::string& written, const std::string& message) {
  if (auto fit = LinesFit(written); !fit) return fit;
  std::string joined = written;
  std::erase(joined, '\r');
  // LinesFit has made sure of a final line break, so there is one to remove. Left in, it would
  // become a trailing space; `message` must therefore come without one.
  joined.pop_back();
  std::string expected = message;
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  std::replace(expected.begin(), expected.end(), '\n', ' ');
  if (joined != expected) return ::testing::AssertionFailure() << "wrote\n" << written << "\nnot\n" << message;
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
