// The mouse clicks the terminal reports, as clicks on the screen.
#pragma once

#include "console/click.h"

namespace terminal {

// The click made on a terminal cell, on the screen cell there, the screen
// standing `rowsAbove` rows and `columnsLeft` columns into the terminal.
console::Click ClickOnScreen(const console::Click& onTerminal, int rowsAbove, int columnsLeft);

}  // namespace terminal
