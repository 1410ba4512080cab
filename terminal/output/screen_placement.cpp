/*
 * Centres the fixed-size screen on a terminal by integer arithmetic and notes whether terminal
 * cells remain outside it.
 */
#include "terminal/output/screen_placement.h"

#include <algorithm>

#include "console/screen_model.h"

namespace terminal {

ScreenPlacement PlaceScreen(int terminalRows, int terminalColumns, bool topLeft) {
  const int rows = terminalRows > 0 ? terminalRows : console::kRows;
  const int columns = terminalColumns > 0 ? terminalColumns : console::kColumns;
  ScreenPlacement placement;
  placement.rows = std::clamp(rows, 1, console::kRows);
  if (!topLeft) {
    placement.top = std::max(rows - console::kRows, 0) / 2;
    // Halving rounds down, so an odd spare column falls on the right: 81 columns give left 0 and
    // one cell to the right.
    placement.left = std::max(columns - console::kColumns, 0) / 2;
  }
  placement.cellsToTheRight = placement.left + console::kColumns < columns;
  placement.surround = placement.cellsToTheRight || placement.left > 0 ||
                       placement.top + placement.rows < rows;
  return placement;
}

}  // namespace terminal
