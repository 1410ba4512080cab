/*
 * Decides whether a terminal can hold the screen and, when it can't, composes a centred message
 * asking for more room. The message comes in several wordings, tried from longest to shortest;
 * each is wrapped to the terminal's width, and the first whose lines also fit its height is used.
 * Widths are counted in bytes, which equal columns here because the texts are plain ASCII. Nothing
 * is kept between calls, so each result depends only on the size passed in.
 */
#include "terminal/session/size.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "terminal/output/sequences.h"

namespace terminal {
namespace {

// Words that belong together, such as "80 x 24": they are broken apart only
// when together they are wider than the terminal.
using Group = std::vector<std::string>;

std::string Joined(const Group& group) {
  std::string text;
  for (const std::string& word : group) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

Group Words(std::string_view text) {
  Group words;
  std::size_t start = 0;
  while (start < text.size()) {
    // With no further space, find gives npos and min turns it into the text's end, so the last
    // word is taken whole and start then passes the end, ending the loop.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string SizeText(int columns, int rows) {
  return std::to_string(columns) + " x " + std::to_string(rows);
}

// Greedy filling; nothing when a word is wider than the terminal.
std::optional<std::vector<std::string>> Wrapped(const std::vector<Group>& groups,
                                                std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  // Returns false before changing anything, so the caller can retry with smaller pieces on the
  // same line.
  const auto place = [&](const std::string& text) {
    if (!line.empty() && line.size() + 1 + text.size() <= width) {
      line += ' ';
      line += text;
      return true;
    }
    if (text.size() > width) return false;
    if (!line.empty()) lines.push_back(line);
    line = text;
    return true;
  };
  for (const Group& group : groups) {
    // A group wider than the terminal is placed word by word, going on from the current line. At
    // width 6, "80 x 24" (7 wide) becomes "80 x" and "24".
    if (place(Joined(group))) continue;
    for (const std::string& word : group) {
      if (!place(word)) return std::nullopt;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Each word a group of its own.
void AddWords(std::vector<Group>& groups, std::string_view text) {
  for (std::string& word : Words(text)) groups.push_back({std::move(word)});
}

// From the fullest to the shortest.
std::vector<std::vector<Group>> Wordings(TerminalSize size) {
  const std::string needed = SizeText(kFewestColumns, kFewestRows);
  const std::string has = SizeText(size.columns, size.rows) + ".";
  std::vector<Group> full;
  AddWords(full, "quorbelta needs a terminal of at least");
  // Punctuation is joined to the number before splitting, so wrapping can't part them.
  full.push_back(Words(std::to_string(kFewestColumns) + " columns"));
  AddWords(full, "and");
  full.push_back(Words(std::to_string(kFewestRows) + " rows;"));
  AddWords(full, "this one has");
  full.push_back(Words(has));
  AddWords(full, "Please enlarge it.");

  std::vector<Group> brief;
  AddWords(brief, "Needs");
  brief.push_back(Words(needed + ";"));
  AddWords(brief, "this is");
  brief.push_back(Words(has));

  return {full, brief, {Words(needed)}};
}

}  // namespace

bool HoldsScreen(TerminalSize size) {
  // A size of zero or less in either direction counts as large enough, so it doesn't start the
  // too-small wait.
  if (size.rows <= 0 || size.columns <= 0) return true;
  return size.rows >= kFewestRows && size.columns >= kFewestColumns;
}

std::vector<std::string> TooSmallMessage(TerminalSize size) {
  const std::size_t width = static_cast<std::size_t>(std::max(size.columns, 1));
  const std::size_t height = static_cast<std::size_t>(std::max(size.rows, 1));
  for (const std::vector<Group>& wording : Wordings(size)) {
    std::optional<std::vector<std::string>> lines = Wrapped(wording, width);
    if (lines && lines->size() <= height) return *lines;
  }
  // Not even the bare size fits, so the screen is cleared and left blank.
  return {};
}

std::string TooSmallScreen(TerminalSize size) {
  std::string out(sequences::kResetRendition);
  out += sequences::kHideCursor;
  out += sequences::kCursorHome;
  out += sequences::kClearScreen;
  const std::vector<std::string> lines = TooSmallMessage(size);
  // Neither margin can be negative, as the chosen lines fit the size. Three lines on 10 rows give
  // top 3, so they fill rows 4 to 6, counted from 1.
  const int top = (std::max(size.rows, 1) - static_cast<int>(lines.size())) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int left = (std::max(size.columns, 1) - static_cast<int>(lines[i].size())) / 2;
    sequences::AppendCursorPosition(out, top + static_cast<int>(i) + 1, left + 1);
    out += lines[i];
  }
  return out;
}

}  // namespace terminal
