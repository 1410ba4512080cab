#include "terminal/input/mouse.h"

namespace terminal {

console::Click ClickOnScreen(const console::Click& onTerminal, int rowsAbove, int columnsLeft) {
  return console::Click{onTerminal.row - rowsAbove, onTerminal.column - columnsLeft, onTerminal.button};
}

}  // namespace terminal
