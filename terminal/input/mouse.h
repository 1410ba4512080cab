// The mouse clicks the terminal reports, as clicks on the screen.
#pragma once

#include <optional>

#include "console/click.h"
#include "terminal/input/key_decoder.h"

namespace terminal {

// The click on the screen cell where it was made, the screen standing
// `rowsAbove` rows and `columnsLeft` columns into the terminal. Nothing for
// a button that clicks nothing.
std::optional<console::Click> ClickOnScreen(const MouseClick& click, int rowsAbove, int columnsLeft);

}  // namespace terminal
