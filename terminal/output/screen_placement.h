// Where the 80 x 25 screen stands on a terminal of any size from 80 x 24 on:
// centred on a larger one, row 25 left out on one of 24 rows.
#pragma once

#include "console/screen_model.h"

namespace terminal {

struct ScreenPlacement {
  int top = 0;        // terminal rows above screen row 1
  int left = 0;       // terminal columns left of screen column 1
  int rows = console::kRows;  // screen rows shown, from row 1
  bool surround = false;       // the terminal has cells outside the screen
  bool cellsToTheRight = false;

  friend bool operator==(const ScreenPlacement&, const ScreenPlacement&) = default;
};

// An unknown size (0) counts as exactly the screen's. `topLeft` puts the
// screen in the terminal's top-left corner instead of its middle.
ScreenPlacement PlaceScreen(int terminalRows, int terminalColumns, bool topLeft);

}  // namespace terminal
