/*
 * Turns a reported button press or wheel step into a click on a screen cell, dropping the button
 * codes it does not list.
 */
#include "terminal/input/mouse.h"

namespace terminal {

std::optional<console::Click> ClickOnScreen(const MouseClick& click, int rowsAbove, int columnsLeft) {
  using console::ClickButton;
  ClickButton button;
  switch (click.button) {
    case 0: button = ClickButton::kLeft; break;
    case 1: button = ClickButton::kMiddle; break;
    case 2: button = ClickButton::kRight; break;
    case 64: button = ClickButton::kWheelUp; break;
    case 65: button = ClickButton::kWheelDown; break;
    default: return std::nullopt;
  }
  // With `rowsAbove` 2, row 5 becomes row 3; nothing is clamped, so a click above the screen gets
  // a negative row.
  return console::Click{click.row - rowsAbove, click.column - columnsLeft, button};
}

}  // namespace terminal
