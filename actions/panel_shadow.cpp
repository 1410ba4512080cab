// Placeholder: to be written.
#include "actions/panel_shadow.h"
#include "actions/routines.h"

PanelShadowRecord PanelShadow;
void PaintPanelShadow() {}
