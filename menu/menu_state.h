// The one global record of the menu shell.
#pragma once

#include <array>
#include <string>

#include "actions/pull_down_menus.h"

struct MenuStateRecord {
  float currentMenu = 0;  // 0: no pull-down open; 1-5: Games, Utils, Help, Documents, Exit
  std::array<float, 6> selection{0, 1, 1, 1, 1, 1};
  std::array<float, 6> itemCount = ItemCounts();
  float screenSaverOn = 1;
  float idleCount = 0;
  std::string lastKey;
};

extern MenuStateRecord MenuState;

inline constexpr float kIdleThreshold = 100000;
