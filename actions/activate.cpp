#include "actions/activate.h"

#include "actions/catalogue.h"
#include "actions/documents_dialog.h"
#include "actions/help_about.h"
#include "actions/install_dialog.h"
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
  if (menu < 1 || menu > 5) return;
  const int item = console::ToInteger(MenuState.selection[static_cast<std::size_t>(menu)]);

  switch (menu) {
    case 1:  // Games: entries 1 and 2
      if (item >= 1 && item <= 2) InstallEntry(item);
      break;
    case 2:  // Utils: entries 3 to 5
      if (item >= 1 && item <= 3) InstallEntry(item + 2);
      break;
    case 3:  // Help
      if (item == 1) HelpPanel();
      if (item == 2) AboutPanel();
      break;
    case 4:  // Documents: entries 1 to 5
      if (item >= 1 && item <= 5) ShowDocumentsOf(item);
      break;
    case 5:  // Exit, whatever its selection holds
      QuitDialog();
      break;
    default:
      break;
  }
}
