/*
 * Asks whether there is a hard disk and either runs the documents command or leaves it for the
 * user to type. DocumentsDialog reads installerCommand from ActiveEntry, so the caller fills that
 * in first; the key loop ends on Y, N or Esc.
 */
#include "actions/documents_dialog.h"

#include <string>
#include <string_view>

#include "actions/catalogue.h"
#include "actions/panel.h"
#include "actions/prompt_ending.h"
#include "console/click.h"
#include "console/command.h"
#include "console/console.h"
#include "console/padded.h"
#include "console/text.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"

namespace {

constexpr int kPanelTop = 10;
constexpr int kPanelLeft = 19;
constexpr std::string_view kDocumentsArguments = " *.txt -cm";

constexpr int kPanelWidth = 46;
constexpr int kAnswerRow = 13;

// Defined before kPanelRows, which copies it: objects in one file are initialised in order of
// definition.
const std::string kBlankRow(kPanelWidth, ' ');
const std::string kPanelRows[] = {
    console::Padded(17, "DOCUMENTS", kPanelWidth),
    kBlankRow,
    console::Padded(5, "Does your computer have a hard disk?", kPanelWidth),
    console::Padded(19, "Y / N", kPanelWidth),
    kBlankRow,
};

}  // namespace

void DocumentsDialog() {
  // Index 13 - 10 = 3 picks the Y / N row.
  const console::ClickKeys clicks(console::AnswerClicks(
      console::YesNoAnswers(kAnswerRow, kPanelLeft, kPanelRows[kAnswerRow - kPanelTop])));
  // Entry 1 gives \stq\sq *.txt -cm.
  const std::string documentsCommand = ActiveEntry.installerCommand + std::string(kDocumentsArguments);
  for (;;) {
    PaintPanel({kPanelTop, kPanelLeft, kPanelRows, 0, 6});
    MenuState.lastKey = "";
    while (MenuState.lastKey.empty()) MenuState.lastKey = PollKey();

    const std::string key = console::UpperCase(MenuState.lastKey);
    if (key == "Y") {
      SetColour(7, 0);
      ClearScreen();
      RunCommand(documentsCommand);
      PaintMainScreen();
      return;
    }
    if (key == "N") {
      // Does not return, so N never reaches the Esc test.
      EndAtThePrompt("Type the following command at the prompt:-", {&documentsCommand, 1});
    }
    if (key == console::Character(27)) return;
  }
}
