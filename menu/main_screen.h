// The main screen, and the texts of it that the pull-downs paint again.
#pragma once

#include <string_view>

void PaintMainScreen();

inline constexpr std::string_view kMenuBarLine =
    "  Games   Utils   Help   Documents   Exit                                       ";
static_assert(kMenuBarLine.size() == 80);
