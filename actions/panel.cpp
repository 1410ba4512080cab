/*
 * Paints the shadow through the shared PanelShadow record, then the rows on top, so the record is
 * overwritten by each panel.
 */
#include "actions/panel.h"

#include <string_view>

#include "actions/panel_shadow.h"
#include "console/console.h"

void PaintPanel(const Panel& panel, const std::function<void(int row)>& overRow) {
  PanelShadow.shadowTop = static_cast<float>(panel.top + 1);
  PanelShadow.shadowLeft = static_cast<float>(panel.left + 1);
  // The first row sets the shadow's width, so panel.rows must not be empty.
  PanelShadow.shadowLine = std::string(panel.rows.front().size(), ' ');
  PanelShadow.shadowHeight = static_cast<float>(panel.rows.size());
  PaintPanelShadow();

  SetColour(panel.foreground, panel.background);
  int row = panel.top;
  for (std::string_view text : panel.rows) {
    Locate(row, panel.left);
    PrintLine(text);
    if (overRow) overRow(row);
    ++row;
  }
}
