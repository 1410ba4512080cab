// The one global record of the menu shell.
#pragma once

#include <array>
#include <string>

struct MenuStateRecord {
  float currentMenu = 0;  // 0: no pull-down open; 1-5: Games, Utils, Help, Documents, Exit
  std::array<float, 6> selection{0, 1, 1, 1, 1, 1};
  std::array<float, 6> itemCount{0, 2, 3, 2, 5, 1};
  float screenSaverOn = 1;
  float idleCount = 0;
  std::string lastKey;
};

extern MenuStateRecord MenuState;

inline constexpr float kIdleThreshold = 100000;
