#include "actions/pull_down_menus.h"

#include "actions/padded.h"

std::string ItemLabel(const PullDownMenu& menu, const MenuItem& item) {
  switch (item.action) {
    case ItemAction::kInstall:
    case ItemAction::kShowDocuments:
      return Padded(0, Catalogue.at(static_cast<std::size_t>(item.entry - 1)).entryTitle, menu.width);
    case ItemAction::kHelpPanel:
    case ItemAction::kAboutPanel:
    case ItemAction::kQuit:
      break;
  }
  return Padded(0, item.label, menu.width);
}
