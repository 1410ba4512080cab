/*
 * Draws the open pull-down over a freshly painted main screen: the menu bar, the title, a blank
 * line and the items, then the highlighted item again in its own colours. It reads MenuState
 * without changing it and draws nothing when no menu is open.
 */
#include "menu/pull_down.h"

#include <string>

#include "actions/pull_down_menus.h"
#include "console/console.h"
#include "console/numbers.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"
#include "menu/pull_down_layout.h"

void RenderPullDown() {
  if (MenuState.currentMenu == 0) return;
  const int menu = console::ToInteger(MenuState.currentMenu);
  if (menu < 1 || menu > kMenuCount) return;
  const PullDownMenu& pullDown = PullDownOf(menu);

  PaintMainScreen();
  SetColour(4, 7);
  Locate(kMenuBarRow, 1);
  PrintLine(kMenuBarLine);

  Locate(kMenuBarRow, pullDown.column);
  SetColour(kPullDownForeground, kPullDownBackground);
  PrintLine(pullDown.title);
  Locate(kBlankLineRow, pullDown.column);
  PrintLine(std::string(static_cast<std::size_t>(pullDown.width), ' '));
  int row = kBlankLineRow;
  for (const MenuItem& item : pullDown.items) {
    Locate(++row, pullDown.column);
    PrintLine(ItemLabel(pullDown, item));
  }

  // Only the highlighted item is written a second time.
  const MenuItem* highlighted = ItemAt(pullDown, console::ToInteger(MenuState.selection[menu]));
  if (highlighted == nullptr) return;
  // The pointer's distance from the first item is its place counted from 0. The second item gives
  // 1, and so row kBlankLineRow + 2, where the loop above wrote it.
  Locate(kBlankLineRow + 1 + static_cast<int>(highlighted - pullDown.items.data()), pullDown.column);
  SetColour(3, 4);
  PrintLine(ItemLabel(pullDown, *highlighted));
}
