/*
 * Holds the one table of titles, columns and labels that painting and click handling share, so
 * both agree on where an item stands.
 */
#include "menu/pull_down_layout.h"

#include <array>

#include "actions/catalogue.h"
#include "actions/padded.h"

namespace {

std::vector<std::string> CatalogueLabels(int firstEntry, int lastEntry, int width) {
  std::vector<std::string> labels;
  for (int entry = firstEntry; entry <= lastEntry; ++entry) {
    labels.push_back(Padded(0, Catalogue[entry - 1].entryTitle, width));
  }
  return labels;
}

}  // namespace

// Indexed by the menu numbers of currentMenu, 1 to 5; 0 (no menu open) has none.
const PullDown& PullDownOf(int menu) {
  // Built on the first call, when the catalogue is read, and kept from then on, so the returned
  // reference stays valid. The columns must match where the titles stand in kMenuBarLine.
  static const std::array<PullDown, 6> pullDowns{{
      {},
      {"Games", 3, CatalogueLabels(1, 2, 12)},
      {"Utils", 11, CatalogueLabels(3, 5, 20)},
      {"Help", 19, {"Help ", "About"}},
      {"Documents", 26, CatalogueLabels(1, 5, 20)},
      {"Exit", 38, {"Quit"}},
  }};
  return pullDowns.at(static_cast<std::size_t>(menu));
}
