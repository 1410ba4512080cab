/*
 * Splits a message at its newlines, refills each line word by word up to the width, and writes the
 * result to stderr in one call.
 */
#include "terminal/os/error_message.h"

#include <algorithm>
#include <cstdio>

namespace terminal::tty {
namespace {

std::size_t Columns(std::string_view text) {
  // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte character is one column.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

void BreakLine(std::string_view line, std::size_t width, std::string& broken) {
  std::size_t used = 0;
  bool first = true;
  while (!line.empty()) {
    const std::size_t end = std::min(line.find(' '), line.size());
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(std::min(end + 1, line.size()));
    // Leading or repeated spaces give empty words, so indentation is dropped.
    if (word.empty()) continue;
    const std::size_t columns = Columns(word);
    // The 1 is the joining space: at width 10 with 5 used, a 4-column word fits, a 5-column one
    // breaks.
    if (!first && used + 1 + columns > width) {
      broken += '\n';
      used = 0;
      first = true;
    }
    if (!first) {
      broken += ' ';
      ++used;
    }
    broken += word;
    used += columns;
    first = false;
  }
}

}  // namespace

std::string BrokenBetweenWords(std::string_view message, std::size_t width) {
  std::string broken;
  for (bool firstLine = true; firstLine || !message.empty(); firstLine = false) {
    const std::size_t end = std::min(message.find('\n'), message.size());
    // Written before each later line, so a final newline is dropped: "a\n" gives "a".
    if (!firstLine) broken += '\n';
    BreakLine(message.substr(0, end), width, broken);
    message.remove_prefix(std::min(end + 1, message.size()));
  }
  return broken;
}

void WriteErrorMessage(std::string_view message) {
  const std::string broken = BrokenBetweenWords(message) + '\n';
  std::fwrite(broken.data(), 1, broken.size(), stderr);
  std::fflush(stderr);
}

}  // namespace terminal::tty
