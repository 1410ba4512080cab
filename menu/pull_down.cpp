#include "menu/pull_down.h"

#include <array>
#include <string>
#include <vector>

#include "actions/catalogue.h"
#include "actions/padded.h"
#include "console/console.h"
#include "console/numbers.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"

namespace {

struct PullDown {
  std::string title;
  int column;
  std::vector<std::string> labels;  // each as wide as the menu
};

std::vector<std::string> CatalogueLabels(int firstEntry, int lastEntry, int width) {
  std::vector<std::string> labels;
  for (int entry = firstEntry; entry <= lastEntry; ++entry) {
    labels.push_back(Padded(0, Catalogue[entry - 1].entryTitle, width));
  }
  return labels;
}

// Indexed by the menu numbers of currentMenu, 1 to 5; 0 (no menu open) has none.
const std::array<PullDown, 6>& PullDowns() {
  static const std::array<PullDown, 6> pullDowns{{
      {},
      {"Games", 3, CatalogueLabels(1, 2, 12)},
      {"Utils", 11, CatalogueLabels(3, 5, 20)},
      {"Help", 19, {"Help ", "About"}},
      {"Documents", 26, CatalogueLabels(1, 5, 20)},
      {"Exit", 38, {"Quit"}},
  }};
  return pullDowns;
}

constexpr int kExitMenu = 5;

}  // namespace

void RenderPullDown() {
  if (MenuState.currentMenu == 0) return;
  const int menu = console::ToInteger(MenuState.currentMenu);
  if (menu < 1 || menu > 5) return;
  const PullDown& pullDown = PullDowns()[menu];
  const int itemCount = static_cast<int>(pullDown.labels.size());

  PaintMainScreen();
  SetColour(4, 7);
  Locate(2, 1);
  PrintLine(kMenuBarLine);

  Locate(2, pullDown.column);
  SetColour(1, 3);
  PrintLine(pullDown.title);
  Locate(3, pullDown.column);
  PrintLine(std::string(pullDown.labels[0].size(), ' '));
  for (int item = 1; item <= itemCount; ++item) {
    Locate(3 + item, pullDown.column);
    PrintLine(pullDown.labels[item - 1]);
  }

  if (menu == kExitMenu) {
    Locate(4, pullDown.column);
    SetColour(3, 4);
    PrintLine(pullDown.labels[0]);
    return;
  }
  for (int item = 1; item <= itemCount; ++item) {
    if (MenuState.selection[menu] == static_cast<float>(item)) {
      Locate(3 + item, pullDown.column);
      SetColour(3, 4);
      PrintLine(pullDown.labels[item - 1]);
    }
  }
}
