// Where the five pull-downs stand, for painting them and for the mouse.
#pragma once

#include <string>
#include <vector>

struct PullDown {
  std::string title;
  int column;  // of the title, the blank line and every label
  std::vector<std::string> labels;  // each as wide as the menu
};

inline constexpr int kMenuBarRow = 2;
inline constexpr int kBlankLineRow = 3;  // item k stands on row kBlankLineRow + k
inline constexpr int kExitMenu = 5;
// The colours of the title cell, the blank line and the labels.
inline constexpr int kPullDownForeground = 1;
inline constexpr int kPullDownBackground = 3;

// Menus 1 to 5, numbered as in currentMenu.
const PullDown& PullDownOf(int menu);
