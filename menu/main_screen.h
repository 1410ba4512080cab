// The main screen. Its menu bar, which the pull-downs paint again, is
// kMenuBarLine of the menus' table.
#pragma once

#include "actions/pull_down_menus.h"

void PaintMainScreen();
