/*
 * Fills the screen with a pattern, lets PaintPanelShadow paint over it and compares every cell
 * with what it should be: a black blank inside the rectangle, the old cell outside. The rectangle
 * is passed through the global PanelShadow, which has to be set before the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "actions/panel_shadow.h"
#include "tests/actions/action_fixture.h"
#include "tests/support/screen_text.h"

namespace {

using actions_testing::ActionTest;
using actions_testing::Differences;
using actions_testing::PaintPattern;
using testing_support::Colours;

struct ShadowCase {
  const char* name;
  // Position and height are floats, so a height may be fractional; the width is a whole number
  // because it becomes the length of a string.
  float top;
  float left;
  int width;
  float height;
};

void PrintTo(const ShadowCase& shadow, std::ostream* out) { *out << shadow.name; }

class PanelShadowTest : public ActionTest, public ::testing::WithParamInterface<ShadowCase> {};

// With top 12 and height 7, row 12 gives i = 1 and row 18 gives i = 7, both inside, while row 19
// gives 8 and is out. A height of 0.5 holds no row, as i = 1 is already above it.
bool InRectangle(const ShadowCase& shadow, int row, int column) {
  // Row i of the rectangle, counted from 1, is painted while i <= height.
  const float i = static_cast<float>(row) - shadow.top + 1;
  const auto c = static_cast<float>(column);
  // The right edge is exclusive: left 20 and width 46 cover columns 20 to 65.
  return i >= 1 && i <= shadow.height && c >= shadow.left &&
         c < shadow.left + static_cast<float>(shadow.width);
}

TEST_P(PanelShadowTest, BlacksOutItsArea) {
  const ShadowCase& shadow = GetParam();
  PaintPattern();
  const console::ScreenModel before = console::Screen();

  // The width travels as the length of a string of blanks. It must not be negative, or the cast
  // would turn it into a huge length.
  PanelShadow = {shadow.top, shadow.left, std::string(static_cast<std::size_t>(shadow.width), ' '),
                 shadow.height};
  PaintPanelShadow();

  const console::ScreenModel& after = console::Screen();
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      if (InRectangle(shadow, row, column)) {
        EXPECT_EQ(after.At(row, column), (console::Cell{' ', 0, 0, false}))
            << "row " << row << " column " << column;
      } else {
        EXPECT_EQ(after.At(row, column), before.At(row, column))
            << "row " << row << " column " << column;
      }
    }
  }
  // Black on black stays the current pair, also in the cases that paint no row, so a caller has to
  // set its own colours before it prints.
  EXPECT_EQ(after.Foreground(), 0);
  EXPECT_EQ(after.Background(), 0);
}

// The callers' own values, and heights that paint no row at all.
INSTANTIATE_TEST_SUITE_P(Callers, PanelShadowTest,
                         ::testing::Values(ShadowCase{"Help", 8, 10, 66, 14},
                                           ShadowCase{"About", 8, 10, 66, 16},
                                           ShadowCase{"Install", 12, 20, 46, 7},
                                           ShadowCase{"Documents", 11, 20, 46, 5},
                                           ShadowCase{"OneRow", 3, 1, 79, 1},
                                           ShadowCase{"HeightZero", 8, 10, 66, 0},
                                           ShadowCase{"HeightBelowOne", 8, 10, 66, 0.5f},
                                           ShadowCase{"NegativeHeight", 8, 10, 66, -3}),
                         [](const auto& tested) { return std::string(tested.param.name); });

using PanelShadowRepaint = ActionTest;

TEST_F(PanelShadowRepaint, TwiceLooksAsOnce) {
  PaintPattern();
  PanelShadow = {12, 20, std::string(46, ' '), 7};
  PaintPanelShadow();
  // A copy is needed: a reference would follow the second painting, and the comparison would be of
  // the screen with itself.
  const console::ScreenModel once = console::Screen();
  PaintPanelShadow();
  EXPECT_EQ(Differences(console::Screen(), once), "");
}

}  // namespace
