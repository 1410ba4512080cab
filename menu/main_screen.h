// Texts of the main screen that the pull-downs paint again.
#pragma once

#include <string_view>

inline constexpr std::string_view kMenuBarLine =
    "  Games   Utils   Help   Documents   Exit                                       ";
static_assert(kMenuBarLine.size() == 80);
