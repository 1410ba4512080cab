/*
 * Turns the open menu and its selection into one action. Activate reads both from MenuState, finds
 * the item in the pull-down table and dispatches on its action. For a catalogue entry the strings
 * are first copied into ActiveEntry, which the dialogs read, so the copy has to come before the
 * dialog opens.
 */
#include "actions/activate.h"

#include "actions/catalogue.h"
#include "actions/documents_dialog.h"
#include "actions/help_about.h"
#include "actions/install_dialog.h"
#include "actions/pull_down_menus.h"
#include "console/numbers.h"
#include "menu/menu_state.h"
#include "menu/quit_dialog.h"

ActiveEntryRecord ActiveEntry;

namespace {

// Entries are numbered 1 to 5, as in the menus.
const CatalogueEntry& Entry(int number) {
  return Catalogue.at(static_cast<std::size_t>(number - 1));
}

void InstallEntry(int number) {
  const CatalogueEntry& entry = Entry(number);
  ActiveEntry.entryTitle = entry.entryTitle;
  ActiveEntry.exampleTarget = entry.exampleTarget;
  ActiveEntry.installerCommand = entry.installerCommand;
  InstallDialog();
}

// The documents dialog never shows the example destination, so an earlier
// install's stays in place.
void ShowDocumentsOf(int number) {
  const CatalogueEntry& entry = Entry(number);
  ActiveEntry.entryTitle = entry.entryTitle;
  ActiveEntry.installerCommand = entry.installerCommand;
  DocumentsDialog();
}

}  // namespace

void Activate() {
  const int menu = console::ToInteger(MenuState.currentMenu);
  // Zero means no menu is open. Leaving here also keeps the selection index and PullDownOf within
  // range.
  if (menu < 1 || menu > kMenuCount) return;
  const int selected = console::ToInteger(MenuState.selection[static_cast<std::size_t>(menu)]);
  const MenuItem* item = ItemAt(PullDownOf(menu), selected);
  // Selection 3 in Games, which has two items, gives null; Exit yields its item whatever the
  // selection.
  if (item == nullptr) return;

  switch (item->action) {
    case ItemAction::kInstall:
      InstallEntry(item->entry);
      break;
    case ItemAction::kShowDocuments:
      ShowDocumentsOf(item->entry);
      break;
    case ItemAction::kHelpPanel:
      HelpPanel();
      break;
    case ItemAction::kAboutPanel:
      AboutPanel();
      break;
    case ItemAction::kQuit:
      QuitDialog();
      break;
  }
}
