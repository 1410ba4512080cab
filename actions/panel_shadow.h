// The black rectangle that a panel is painted over, leaving its shadow.
#pragma once

#include <string>

struct PanelShadowRecord {
  float shadowTop = 0;
  float shadowLeft = 0;
  std::string shadowLine;
  float shadowHeight = 0;
};

extern PanelShadowRecord PanelShadow;

void PaintPanelShadow();
