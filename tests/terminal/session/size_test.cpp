/*
 * Checks which terminal sizes hold the screen, and what a smaller terminal shows instead. The
 * message is tested first as bare lines, then as the bytes that clear the terminal and place those
 * lines. The helpers join the wrapped lines again and pick out their numbers, so a case states
 * only its size and its text, not where the lines break.
 */
#include "terminal/session/size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace terminal {
namespace {

TEST(TerminalSize, EightyByTwentyFourIsEnough) {
  // Rows come first in a size: {23, 80} is one row short, {24, 79} one column. A size of {0, 0}
  // counts as large enough.
  const struct {
    TerminalSize size;
    bool holds;
  } cases[] = {
      {{24, 80}, true}, {{25, 80}, true}, {{60, 200}, true}, {{23, 80}, false},
      {{24, 79}, false}, {{20, 70}, false}, {{0, 0}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HoldsScreen(c.size), c.holds) << c.size.columns << " x " << c.size.rows;
  }
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
  return joined;
}

// Every number the text has, in order.
std::vector<std::string> Numbers(const std::string& text) {
  std::vector<std::string> numbers;
  std::string number;
  // The added blank ends a number that stands last: without it "80 x 24" would give 80 alone.
  for (char c : text + ' ') {
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (!number.empty()) {
      numbers.push_back(number);
      number.clear();
    }
  }
  return numbers;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "80 x" at a line's end, or "x 24" at its start: a size broken apart.
bool BreaksASize(const std::string& line) {
  const std::size_t n = line.size();
  // The length is tested first, as n - 2 would wrap round on a shorter line.
  return (n >= 3 && line.compare(n - 2, 2, " x") == 0 && IsDigit(line[n - 3])) ||
         (n >= 3 && line.compare(0, 2, "x ") == 0 && IsDigit(line[2]));
}

TEST(TerminalSize, MessageFitsWithNoNumberBroken) {
  // The wording shrinks with the room: 40 columns take the long text in three lines, so {2, 40}
  // gets the short one.
  const struct {
    TerminalSize size;
    std::string text;  // all lines joined by blanks
  } cases[] = {
      {{24, 79}, "quorbelta needs a terminal of at least 80 columns and 24 rows; this one has 79 x 24. "
                 "Please enlarge it."},
      {{20, 70}, "quorbelta needs a terminal of at least 80 columns and 24 rows; this one has 70 x 20. "
                 "Please enlarge it."},
      {{10, 20}, "quorbelta needs a terminal of at least 80 columns and 24 rows; this one has 20 x 10. "
                 "Please enlarge it."},
      {{2, 40}, "Needs 80 x 24; this is 40 x 2."},
      {{5, 12}, "Needs 80 x 24; this is 12 x 5."},
      {{1, 79}, "Needs 80 x 24; this is 79 x 1."},
      {{3, 9}, "80 x 24"},
      {{1, 7}, "80 x 24"},
      {{3, 2}, "80 x 24"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.columns) + " x " + std::to_string(c.size.rows));
    const std::vector<std::string> lines = TooSmallMessage(c.size);
    EXPECT_EQ(Joined(lines), c.text);
    EXPECT_LE(lines.size(), static_cast<std::size_t>(c.size.rows));
    std::vector<std::string> numbersByLine;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.size.columns)) << line;
      EXPECT_NE(line.front(), ' ') << line;
      EXPECT_NE(line.back(), ' ') << line;
      // A size stays on one line where the width allows.
      if (c.size.columns >= 7) {
        // Seven columns are just the length of "80 x 24".
        EXPECT_FALSE(BreaksASize(line)) << line;
      }
      for (const std::string& number : Numbers(line)) numbersByLine.push_back(number);
    }
    EXPECT_EQ(numbersByLine, Numbers(c.text));
  }
}

TEST(TerminalSize, NothingWhenNotEvenTheSizeFits) {
  // One column cannot hold the two digits of 80, however many rows there are.
  EXPECT_TRUE(TooSmallMessage({5, 1}).empty());
  EXPECT_TRUE(TooSmallMessage({2, 2}).empty());  // three lines needed
}

TEST(TerminalSize, ScreenClearsAndCentresTheMessage) {
  const std::string screen = TooSmallScreen({10, 40});
  // Colours are reset before the erase, since some terminals erase in the current background.
  EXPECT_EQ(screen.rfind("\x1b[0m\x1b[?25l\x1b[H\x1b[2J", 0), 0u);
  // Three lines on ten rows, from row 4; each line centred on its own.
  EXPECT_NE(screen.find("\x1b[4;2Hquorbelta needs a terminal of at least"), std::string::npos);
  EXPECT_NE(screen.find("\x1b[5;3H80 columns and 24 rows; this one has"), std::string::npos);
  // "40" would still fit on the line above, at 39 of 40 columns, but its size would be broken.
  // These 27 characters leave 13 columns, 6 of them on the left, hence column 7.
  EXPECT_NE(screen.find("\x1b[6;7H40 x 10. Please enlarge it."), std::string::npos);
  EXPECT_EQ(screen.find("\x1b[7;"), std::string::npos);
}

}  // namespace
}  // namespace terminal
