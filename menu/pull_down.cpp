/*
 * Shows the pull-down that MenuState.currentMenu names by repainting the whole main screen and
 * then the menu over it, which also wipes the pull-down shown before. It changes nothing in
 * MenuState.
 */
#include "menu/pull_down.h"

#include <string>

#include "console/console.h"
#include "console/numbers.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"
#include "menu/pull_down_layout.h"

void RenderPullDown() {
  if (MenuState.currentMenu == 0) return;
  const int menu = console::ToInteger(MenuState.currentMenu);
  // PullDownOf throws for a number outside its table, so such numbers stop here.
  if (menu < 1 || menu > 5) return;
  const PullDown& pullDown = PullDownOf(menu);
  const int itemCount = static_cast<int>(pullDown.labels.size());

  PaintMainScreen();
  SetColour(4, 7);
  Locate(kMenuBarRow, 1);
  PrintLine(kMenuBarLine);

  Locate(kMenuBarRow, pullDown.column);
  SetColour(kPullDownForeground, kPullDownBackground);
  PrintLine(pullDown.title);
  Locate(kBlankLineRow, pullDown.column);
  PrintLine(std::string(pullDown.labels[0].size(), ' '));
  for (int item = 1; item <= itemCount; ++item) {
    Locate(kBlankLineRow + item, pullDown.column);
    PrintLine(pullDown.labels[item - 1]);
  }

  // The single Exit label is highlighted whatever its selection holds.
  if (menu == kExitMenu) {
    Locate(kBlankLineRow + 1, pullDown.column);
    SetColour(3, 4);
    PrintLine(pullDown.labels[0]);
    return;
  }
  for (int item = 1; item <= itemCount; ++item) {
    // The chosen label is written a second time, in the highlight colours; a selection that
    // matches no item leaves none highlighted.
    if (MenuState.selection[menu] == static_cast<float>(item)) {
      Locate(kBlankLineRow + item, pullDown.column);
      SetColour(3, 4);
      PrintLine(pullDown.labels[item - 1]);
    }
  }
}
