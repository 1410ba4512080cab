#include "terminal/input/mouse.h"

#include <gtest/gtest.h>

namespace {

using console::Click;
using console::ClickButton;
using terminal::ClickOnScreen;

TEST(ClickOnScreen, EachButtonOnTheCellOfTheScreenUnderIt) {
  for (const ClickButton button : {ClickButton::kLeft, ClickButton::kMiddle, ClickButton::kRight,
                                   ClickButton::kWheelUp, ClickButton::kWheelDown}) {
    EXPECT_EQ(ClickOnScreen(Click{25, 80, button}, 0, 0), (Click{25, 80, button}));
  }
}

TEST(ClickOnScreen, CountsFromTheScreensCorner) {
  // 120 x 40: the screen's top-left cell is the terminal's row 8, column 21.
  EXPECT_EQ(ClickOnScreen(Click{9, 23, ClickButton::kLeft}, 7, 20), (Click{2, 3, ClickButton::kLeft}));
  EXPECT_EQ(ClickOnScreen(Click{32, 100, ClickButton::kLeft}, 7, 20), (Click{25, 80, ClickButton::kLeft}));
  // In the margin: outside the screen, so on nothing of it.
  EXPECT_EQ(ClickOnScreen(Click{1, 1, ClickButton::kLeft}, 7, 20), (Click{-6, -19, ClickButton::kLeft}));
  EXPECT_EQ(ClickOnScreen(Click{40, 120, ClickButton::kLeft}, 7, 20), (Click{33, 100, ClickButton::kLeft}));
}

}  // namespace
