/*
 * Judges whether the terminal can show the whole screen and, when it cannot, builds the bytes that
 * ask the user to enlarge it. TooSmallScreen clears the terminal, takes the lines that
 * TooSmallMessage has wrapped to its width, and keeps as many as there are rows.
 */
#include "terminal/size.h"

#include <algorithm>
#include <sstream>

#include "console/screen_model.h"
#include "terminal/sequences.h"

namespace terminal {

using console::kColumns;
using console::kRows;

bool HoldsScreen(TerminalSize size) {
  if (size.rows <= 0 || size.columns <= 0) return true;
  return size.rows >= kRows && size.columns >= kColumns;
}

std::vector<std::string> TooSmallMessage(TerminalSize size) {
  std::ostringstream text;
  text << "quorbelta needs a terminal of at least " << kColumns << " columns and " << kRows
       << " rows; this one has " << size.columns << " x " << size.rows
       << ". Please enlarge it.";
  // At least 1, since a width of 0 would make the cutting loop below erase nothing and never end.
  const std::size_t width = static_cast<std::size_t>(std::max(size.columns, 1));

  std::vector<std::string> lines;
  std::string line;
  std::istringstream words(text.str());
  std::string word;
  while (words >> word) {
    if (!line.empty() && line.size() + 1 + word.size() <= width) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    while (word.size() > width) {
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    // The rest of a cut word, never empty, opens the next line: at width 4, "quorbelta" gives
    // "quor", "belt" and then "a".
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string TooSmallScreen(TerminalSize size) {
  std::string out(sequences::kResetRendition);
  out += sequences::kHideCursor;
  out += sequences::kCursorHome;
  out += sequences::kClearScreen;
  const std::vector<std::string> lines = TooSmallMessage(size);
  const int shown = std::min(static_cast<int>(lines.size()), std::max(size.rows, 1));
  for (int i = 0; i < shown; ++i) {
    sequences::AppendCursorPosition(out, i + 1, 1);
    out += lines[i];
  }
  return out;
}

}  // namespace terminal
