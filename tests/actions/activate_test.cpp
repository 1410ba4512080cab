/*
 * Calls Activate() once for each menu and item pair in a table and checks which dialog opens, what
 * it leaves in MenuState and ActiveEntry, and what stays on the screen. A case first fills the
 * globals and the screen with known values, then scripts the key that closes the expected dialog.
 * The dialog is recognised by the first screen the backend recorded when asked for a key. Pairs
 * that select nothing get no key and must change neither the screen nor the checked records.
 */
#include <gtest/gtest.h>

#include <string>

#include "actions/activate.h"
#include "actions/catalogue.h"
#include "menu/menu_state.h"
#include "tests/actions/action_fixture.h"
#include "tests/support/screen_text.h"

namespace {

using actions_testing::ActionTest;
using actions_testing::Differences;
using actions_testing::MainScreenAlone;
using actions_testing::PaintPattern;
using testing_support::RowText;

enum class Outcome { kInstall, kDocuments, kHelp, kAbout, kQuit, kNothing };

struct ActivateCase {
  const char* name;
  float menu;
  float item;
  Outcome outcome;
  int entry;  // 1-5 for installs and documents
};

// Set before the call, so that a field the routine fills can be told from one it leaves alone.
const ActiveEntryRecord kEarlier{"earlier title", "earlier target", "earlier command"};

// The key that lets each dialog go back to the caller without ending the
// program: an empty destination, Esc, any key, and N.
std::string KeyThatCloses(Outcome outcome) {
  switch (outcome) {
    case Outcome::kInstall: return testing_support::kEnter;
    case Outcome::kDocuments: return testing_support::kEsc;
    case Outcome::kHelp:
    case Outcome::kAbout: return "x";
    case Outcome::kQuit: return "n";
    case Outcome::kNothing: break;
  }
  return "";
}

// Numbers start at 1. An entry of 0 would turn into a huge index, so rows that carry 0 must not
// get here; only the install and documents branches call this.
const CatalogueEntry& Entry(int number) { return Catalogue[static_cast<std::size_t>(number - 1)]; }

void PrintTo(const ActivateCase& tested, std::ostream* out) { *out << tested.name; }

class ActivateTable : public ActionTest, public ::testing::WithParamInterface<ActivateCase> {};

TEST_P(ActivateTable, RunsRoutine) {
  const ActivateCase& c = GetParam();
  MenuState.currentMenu = c.menu;
  MenuState.selection[static_cast<std::size_t>(c.menu)] = c.item;
  // Not zero, so that both a reset and a further count would show.
  MenuState.idleCount = 7;
  const MenuStateRecord stateBefore = MenuState;
  ActiveEntry = kEarlier;
  PaintPattern();
  const console::ScreenModel screenBefore = console::Screen();
  // Empty polls first: the dialogs' waits must not count them as idle time.
  if (c.outcome != Outcome::kNothing) backend.Type({"", "", KeyThatCloses(c.outcome)});

  Activate();

  EXPECT_TRUE(backend.script.empty()) << "the closing key was not taken";
  EXPECT_EQ(MenuState.selection, stateBefore.selection);
  EXPECT_EQ(MenuState.idleCount, stateBefore.idleCount);
  EXPECT_EQ(MenuState.screenSaverOn, stateBefore.screenSaverOn);
  if (c.outcome == Outcome::kNothing) {
    EXPECT_TRUE(backend.asked.empty()) << "something asked for a key";
    EXPECT_EQ(Differences(console::Screen(), screenBefore), "");
    EXPECT_EQ(MenuState.currentMenu, c.menu);
    EXPECT_EQ(MenuState.lastKey, "");
    EXPECT_EQ(ActiveEntry.entryTitle, kEarlier.entryTitle);
    EXPECT_EQ(ActiveEntry.exampleTarget, kEarlier.exampleTarget);
    EXPECT_EQ(ActiveEntry.installerCommand, kEarlier.installerCommand);
    return;
  }

  // Fatal, because front() on an empty vector is undefined.
  ASSERT_FALSE(backend.asked.empty()) << "no dialog asked for a key";
  // Recorded before the first key was answered, so it shows the dialog as first painted, whatever
  // later keys did to the screen.
  const console::ScreenModel& shown = backend.asked.front();
  std::string expectedTitle = kEarlier.entryTitle;
  std::string expectedTarget = kEarlier.exampleTarget;
  std::string expectedCommand = kEarlier.installerCommand;
  switch (c.outcome) {
    case Outcome::kInstall: {
      const CatalogueEntry& entry = Entry(c.entry);
      expectedTitle = entry.entryTitle;
      expectedTarget = entry.exampleTarget;
      expectedCommand = entry.installerCommand;
      const std::string titleRow = std::string(" to install ") + entry.entryTitle;
      const std::string exampleRow = std::string(" eg. ") + entry.exampleTarget;
      // The text starts in column 19 and the end column is included, so it ends at 18 plus its
      // length: 20 characters fill columns 19 to 38.
      EXPECT_EQ(RowText(shown, 14, 19, 18 + static_cast<int>(titleRow.size())), titleRow);
      EXPECT_EQ(RowText(shown, 15, 19, 18 + static_cast<int>(exampleRow.size())), exampleRow);
      break;
    }
    case Outcome::kDocuments: {
      const CatalogueEntry& entry = Entry(c.entry);
      // The example target is not among the fields set here, so the earlier one must still be
      // there afterwards.
      expectedTitle = entry.entryTitle;
      expectedCommand = entry.installerCommand;
      EXPECT_EQ(RowText(shown, 12, 19, 64),
                "     Does your computer have a hard disk?     ");
      break;
    }
    case Outcome::kHelp:
      EXPECT_EQ(RowText(shown, 7, 9, 74), std::string(31, ' ') + "HELP" + std::string(31, ' '));
      break;
    case Outcome::kAbout:
      EXPECT_EQ(RowText(shown, 7, 9, 32), "     QUORBELTA V1.0 R1.2");
      break;
    case Outcome::kQuit:
      EXPECT_EQ(RowText(shown, 10, 37, 45), "  Quit?  ");
      EXPECT_EQ(RowText(shown, 11, 37, 45), "  Y / N  ");
      break;
    case Outcome::kNothing:
      break;
  }
  EXPECT_EQ(ActiveEntry.entryTitle, expectedTitle);
  EXPECT_EQ(ActiveEntry.exampleTarget, expectedTarget);
  EXPECT_EQ(ActiveEntry.installerCommand, expectedCommand);

  const bool panel = c.outcome == Outcome::kHelp || c.outcome == Outcome::kAbout;
  // Help and About come back with no menu open, the other dialogs with the menu they were called
  // from.
  EXPECT_EQ(MenuState.currentMenu, panel ? 0 : c.menu);
  if (c.outcome == Outcome::kDocuments) {
    // Esc leaves the documents panel standing.
    EXPECT_EQ(Differences(console::Screen(), shown), "");
  } else {
    // The expected screen is painted from MenuState as it is now, so after Help or About it is the
    // one for menu 0.
    EXPECT_EQ(Differences(console::Screen(), MainScreenAlone()), "");
  }
}

// Menus 1 to 4 are tried with every valid item and the numbers just outside. Install entries run
// on across menus: item 3 of menu 2 is entry 5, after the two of menu 1, while documents items
// match entry numbers directly. Menu 5 quits whatever the item, hence 0 and 7. The names become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, ActivateTable,
    ::testing::Values(
        ActivateCase{"Games1", 1, 1, Outcome::kInstall, 1},
        ActivateCase{"Games2", 1, 2, Outcome::kInstall, 2},
        ActivateCase{"Utils1", 2, 1, Outcome::kInstall, 3},
        ActivateCase{"Utils2", 2, 2, Outcome::kInstall, 4},
        ActivateCase{"Utils3", 2, 3, Outcome::kInstall, 5},
        ActivateCase{"Help1", 3, 1, Outcome::kHelp, 0},
        ActivateCase{"Help2", 3, 2, Outcome::kAbout, 0},
        ActivateCase{"Documents1", 4, 1, Outcome::kDocuments, 1},
        ActivateCase{"Documents2", 4, 2, Outcome::kDocuments, 2},
        ActivateCase{"Documents3", 4, 3, Outcome::kDocuments, 3},
        ActivateCase{"Documents4", 4, 4, Outcome::kDocuments, 4},
        ActivateCase{"Documents5", 4, 5, Outcome::kDocuments, 5},
        ActivateCase{"Exit1", 5, 1, Outcome::kQuit, 0},
        ActivateCase{"Exit0", 5, 0, Outcome::kQuit, 0},
        ActivateCase{"Exit7", 5, 7, Outcome::kQuit, 0},
        ActivateCase{"NoMenuSelection0", 0, 0, Outcome::kNothing, 0},
        ActivateCase{"NoMenuSelection1", 0, 1, Outcome::kNothing, 0},
        ActivateCase{"NoMenuSelectionNegative", 0, -2, Outcome::kNothing, 0},
        ActivateCase{"Games0", 1, 0, Outcome::kNothing, 0},
        ActivateCase{"Games3", 1, 3, Outcome::kNothing, 0},
        ActivateCase{"Utils0", 2, 0, Outcome::kNothing, 0},
        ActivateCase{"Utils4", 2, 4, Outcome::kNothing, 0},
        ActivateCase{"Help0", 3, 0, Outcome::kNothing, 0},
        ActivateCase{"Help3", 3, 3, Outcome::kNothing, 0},
        ActivateCase{"Documents0", 4, 0, Outcome::kNothing, 0},
        ActivateCase{"Documents6", 4, 6, Outcome::kNothing, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
