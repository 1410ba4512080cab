// What a click means to the main loop, given as the keys it already knows.
#pragma once

#include <string>
#include <vector>

#include "console/click.h"

// The main loop: a title on the menu bar gives its menu's letter, or Esc
// when its pull-down is the one shown; an item of the pull-down shown gives
// the Up or Down keys that bring the highlight there, then Enter; any other
// click while a pull-down is shown gives Esc. The wheel moves the highlight
// of the pull-down shown.
std::vector<std::string> MenuClickKeys(const console::Click& click);
