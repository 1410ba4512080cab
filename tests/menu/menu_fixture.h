// A fresh console and menu state for each menu test, with scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "menu/menu_state.h"
#include "tests/support/memory_backend.h"
#include "tests/support/screen_text.h"

namespace menu_testing {

using testing_support::Colours;
using testing_support::ColoursAt;
using testing_support::RowText;

inline constexpr Colours kBlueOnCyan{1, 3};
inline constexpr Colours kCyanOnRed{3, 4};
inline constexpr Colours kRedOnWhite{4, 7};

struct MenuColumn {
  int column;
  int width;
};
// Menus 1 to 5: where each pull-down stands and how wide it is.
inline constexpr MenuColumn kMenuColumns[] = {{0, 0},   {3, 12},  {11, 20},
                                              {19, 5},  {26, 20}, {38, 4}};

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    console::ResetScreen();
    console::Attach(keys);
    MenuState = MenuStateRecord{};
    keys.emptyPollLimit = 0;
  }

  static const console::ScreenModel& Screen() { return console::Screen(); }

  testing_support::MemoryBackend keys;
};

// The pull-down whose title cell is marked in the bar, 0 when none is.
inline int ShownMenu(const console::ScreenModel& screen) {
  for (int menu = 1; menu <= 5; ++menu) {
    if (ColoursAt(screen, 2, kMenuColumns[menu].column) == kBlueOnCyan) return menu;
  }
  return 0;
}

// The item shown highlighted in pull-down `menu`, 0 when none is.
inline int HighlightedItem(const console::ScreenModel& screen, int menu) {
  for (int item = 1; item <= 5; ++item) {
    if (ColoursAt(screen, 3 + item, kMenuColumns[menu].column) == kCyanOnRed) return item;
  }
  return 0;
}

inline bool ShowsMainScreenBar(const console::ScreenModel& screen) {
  return RowText(screen, 2) ==
         "  Games   Utils   Help   Documents   Exit                                       ";
}

}  // namespace menu_testing
