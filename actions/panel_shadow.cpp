/*
 * Paints shadowHeight rows of shadowLine downwards from shadowTop; callers fill the shared record
 * before each call.
 */
#include "actions/panel_shadow.h"

#include "console/console.h"
#include "console/numbers.h"

PanelShadowRecord PanelShadow;

void PaintPanelShadow() {
  using console::ToInteger;
  SetColour(0, 0);
  for (float i = 1; i <= PanelShadow.shadowHeight; ++i) {
    Locate(ToInteger(PanelShadow.shadowTop + i - 1), ToInteger(PanelShadow.shadowLeft));
    PrintLine(PanelShadow.shadowLine);
  }
}
