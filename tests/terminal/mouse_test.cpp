/*
 * Checks how ClickOnScreen turns a terminal's mouse button number and cell into a console click,
 * taking the margins above and to the left of the screen off the position.
 */
#include "terminal/input/mouse.h"

#include <gtest/gtest.h>

namespace {

using console::Click;
using console::ClickButton;
using terminal::ClickOnScreen;
using terminal::MouseClick;

TEST(ClickOnScreen, EachButtonOnTheCellOfTheScreenUnderIt) {
  EXPECT_EQ(ClickOnScreen(MouseClick{0, 2, 3}, 0, 0), (Click{2, 3, ClickButton::kLeft}));
  EXPECT_EQ(ClickOnScreen(MouseClick{1, 25, 80}, 0, 0), (Click{25, 80, ClickButton::kMiddle}));
  EXPECT_EQ(ClickOnScreen(MouseClick{2, 1, 1}, 0, 0), (Click{1, 1, ClickButton::kRight}));
  EXPECT_EQ(ClickOnScreen(MouseClick{64, 5, 30}, 0, 0), (Click{5, 30, ClickButton::kWheelUp}));
  EXPECT_EQ(ClickOnScreen(MouseClick{65, 5, 30}, 0, 0), (Click{5, 30, ClickButton::kWheelDown}));
  // Numbers without a console button give nothing, not some default button.
  for (const int button : {3, 66, 67, 128, 130}) {
    EXPECT_EQ(ClickOnScreen(MouseClick{button, 2, 3}, 0, 0), std::nullopt) << button;
  }
}

TEST(ClickOnScreen, CountsFromTheScreensCorner) {
  // 120 x 40: the screen's top-left cell is the terminal's row 8, column 21.
  EXPECT_EQ(ClickOnScreen(MouseClick{0, 9, 23}, 7, 20), (Click{2, 3, ClickButton::kLeft}));
  // Row 32 less 7 is 25 and column 100 less 20 is 80, the screen's last cell.
  EXPECT_EQ(ClickOnScreen(MouseClick{0, 32, 100}, 7, 20), (Click{25, 80, ClickButton::kLeft}));
  // In the margin: outside the screen, so on nothing of it.
  EXPECT_EQ(ClickOnScreen(MouseClick{0, 1, 1}, 7, 20), (Click{-6, -19, ClickButton::kLeft}));
  // Not clamped either: row 40 less 7 gives 33.
  EXPECT_EQ(ClickOnScreen(MouseClick{0, 40, 120}, 7, 20), (Click{33, 100, ClickButton::kLeft}));
}

}  // namespace
