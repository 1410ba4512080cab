#include "actions/pull_down_menus.h"

#include "console/padded.h"


std::string ItemLabel(const PullDownMenu& menu, const MenuItem& item) {
  switch (item.action) {
    case ItemAction::kInstall:
    case ItemAction::kShowDocuments:
      return console::Padded(0, Catalogue.at(static_cast<std::size_t>(item.entry - 1)).entryTitle,
                             menu.width);
    case ItemAction::kHelpPanel:
    case ItemAction::kAboutPanel:
    case ItemAction::kQuit:
      break;
  }
  return console::Padded(0, item.label, menu.width);
}
