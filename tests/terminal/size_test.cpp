/*
 * Checks the limit of 80 columns by 25 rows and the notice for smaller terminals: its wording, its
 * wrapping to the width and its clipping to the height. Sizes are written rows first, so {25, 80}
 * is the smallest known size that passes.
 */
#include "terminal/size.h"

#include <gtest/gtest.h>

#include <string>

namespace terminal {
namespace {

TEST(TerminalSize, OnlyAKnownSizeBelow80By25IsTooSmall) {
  // {0, 0} stands for an unknown size and passes, while one row or column short fails.
  const struct {
    TerminalSize size;
    bool holds;
  } cases[] = {
      {{25, 80}, true}, {{60, 200}, true}, {{25, 79}, false},
      {{24, 80}, false}, {{20, 70}, false}, {{0, 0}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HoldsScreen(c.size), c.holds) << c.size.columns << " x " << c.size.rows;
  }
}

TEST(TerminalSize, MessageNamesTheSizesAndFitsTheWidth) {
  for (const int columns : {70, 40, 12}) {
    SCOPED_TRACE(columns);
    const std::string whole =
        "quorbelta needs a terminal of at least 80 columns and 25 rows; this one has " +
        std::to_string(columns) + " x 20. Please enlarge it.";
    const auto lines = TooSmallMessage({20, columns});
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(columns)) << line;
      // One space per break restores the text only if lines break at spaces and no word is cut;
      // the longest, nine letters, fits even 12 columns.
      if (!joined.empty()) joined += ' ';
      joined += line;
    }
    EXPECT_EQ(joined, whole);
  }
}

TEST(TerminalSize, WordsLongerThanTheTerminalAreCut) {
  const auto lines = TooSmallMessage({3, 4});
  for (const std::string& line : lines) EXPECT_LE(line.size(), 4u) << line;
  // Stops the test before the indexing below could run past the end.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "quor");
  EXPECT_EQ(lines[1], "belt");
  EXPECT_EQ(lines[2], "a");
}

TEST(TerminalSize, ScreenShowsNoMoreLinesThanTheTerminalHas) {
  const std::string screen = TooSmallScreen({2, 40});
  EXPECT_NE(screen.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(screen.find("\x1b[1;1Hquorbelta needs"), std::string::npos);
  EXPECT_NE(screen.find("\x1b[2;1H"), std::string::npos);
  EXPECT_EQ(screen.find("\x1b[3;1H"), std::string::npos);
  // Two lines of 40 columns end before this word.
  EXPECT_EQ(screen.find("enlarge"), std::string::npos);
}

}  // namespace
}  // namespace terminal
