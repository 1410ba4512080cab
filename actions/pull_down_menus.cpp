/*
 * Pads LabelText's result to the menu's width: Pixa gains 16 spaces.
 */
#include "actions/pull_down_menus.h"

#include "console/padded.h"


std::string ItemLabel(const PullDownMenu& menu, const MenuItem& item) {
  return console::Padded(0, LabelText(item), menu.width);
}
