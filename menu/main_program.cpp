/*
 * Runs the menu shell: each pass waits for a key, applies it to MenuState, draws the open
 * pull-down and then quits or activates if the key asks for it. MenuState carries everything from
 * one pass to the next, and StartUp must fill it before the first pass.
 */
#include "menu/main_program.h"

#include <string>

#include "actions/activate.h"
#include "actions/pull_down_menus.h"
#include "console/click.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/numbers.h"
#include "console/text.h"
#include "menu/click_keys.h"
#include "menu/main_loop.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"
#include "menu/pull_down.h"
#include "menu/quit_dialog.h"
#include "saver/screen_saver.h"

MenuStateRecord MenuState;

namespace {

using console::keys::kEnter;
using console::keys::kEsc;

// The open menu's number, 0 when none is: the index of its selection.
int OpenMenu() { return console::ToInteger(MenuState.currentMenu); }

// Counts the empty polls. The saver takes over only when the count equals the
// threshold, so with the saver off the count runs past it until a key comes.
void WaitForKey() {
  do {
    // The count is a float, which holds 100000 exactly, so the equality test works. It stops
    // growing at 16777216, well past the threshold, and so cannot come round to it again.
    MenuState.idleCount += 1;
    if (MenuState.idleCount == kIdleThreshold && MenuState.screenSaverOn == 1) ScreenSaver();
    MenuState.lastKey = console::UpperCase(PollKey());
  } while (MenuState.lastKey.empty());
}

void ApplyExtendedKey() {
  MenuState.lastKey = console::RightPart(MenuState.lastKey, 1);
  const std::string& key = MenuState.lastKey;
  if (MenuState.currentMenu != 0) {
    if (key == "K") {
      // Stepping left from menu 1 gives 0, which would mean no open menu, so it wraps to the last
      // one at once.
      MenuState.currentMenu -= 1;
      if (MenuState.currentMenu < 1) MenuState.currentMenu = kMenuCount;
    }
    if (key == "M") {
      MenuState.currentMenu += 1;
      if (MenuState.currentMenu == kMenuCount + 1) MenuState.currentMenu = 1;
    }
  }
  // Opening comes before the step below, so the same key press also moves the highlight: menu 1
  // with its selection at 1 opens with item 2 highlighted, if it has one.
  if (key == "P" && MenuState.currentMenu == 0) MenuState.currentMenu = 1;
  if (key == "P") {
    float& selected = MenuState.selection[OpenMenu()];
    selected += 1;
    if (selected > MenuState.itemCount[OpenMenu()]) selected = 1;
  }
  if (key == "H") {
    // With no menu open this steps slot 0, which belongs to no menu and is not drawn.
    float& selected = MenuState.selection[OpenMenu()];
    selected -= 1;
    if (selected == 0) selected = MenuState.itemCount[OpenMenu()];
  }
}

void ApplyCharacterKey() {
  const std::string& key = MenuState.lastKey;
  if (const int menu = MenuOfLetter(key); menu != 0) {
    MenuState.currentMenu = static_cast<float>(menu);
  } else if (key == "S") {
    MenuState.screenSaverOn = MenuState.screenSaverOn == 1 ? 0.0f : 1.0f;
    // This paints over an open pull-down; RenderPullDown, later in the same pass, puts it back.
    PaintMainScreen();
  }
}

void StartUp() {
  MenuState.screenSaverOn = 1;
  PaintMainScreen();
  MenuState.lastKey.clear();
  for (int menu = 1; menu <= kMenuCount; ++menu) {
    MenuState.selection[menu] = 1;
    MenuState.itemCount[menu] = ItemCounts()[menu];
  }
  MenuState.currentMenu = 0;
}

}  // namespace

void MainLoopPass() {
  WaitForKey();
  // Reset only after a key has come, so the idle count runs over consecutive empty polls.
  MenuState.idleCount = 0;
  if (MenuState.lastKey == kEsc) {
    // With no menu open, Esc repaints: the terminal too, whatever else wrote
    // on it.
    if (MenuState.currentMenu == 0) RedrawTerminal();
    MenuState.currentMenu = 0;
    PaintMainScreen();
  }
  if (MenuState.lastKey.size() > 1) {
    ApplyExtendedKey();
  } else {
    ApplyCharacterKey();
  }
  // Drawn before the actions below, so that they start with the pull-down already showing the new
  // selection.
  RenderPullDown();
  if (MenuState.lastKey == "Q") QuitDialog();
  if (MenuState.lastKey == " " || MenuState.lastKey == kEnter) Activate();
}

void MainProgram() {
  const console::ClickKeys clicks(MenuClickKeys);
  StartUp();
  for (;;) MainLoopPass();
}
