// Where the pull-downs are painted, for painting them and for the mouse.
#pragma once

inline constexpr int kMenuBarRow = 2;
inline constexpr int kBlankLineRow = 3;  // item k stands on row kBlankLineRow + k
// The colours of the title cell, the blank line and the labels.
inline constexpr int kPullDownForeground = 1;
inline constexpr int kPullDownBackground = 3;
