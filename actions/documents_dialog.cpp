/*
 * Asks the hard-disk question in a panel and acts on the key with a command built from
 * ActiveEntry, which has to be filled before the call. Y runs the command and repaints the main
 * screen, N prints it and ends the program, and Esc returns without repainting anything here.
 */
#include "actions/documents_dialog.h"

#include <string>
#include <string_view>

#include "actions/catalogue.h"
#include "actions/padded.h"
#include "actions/panel.h"
#include "console/click.h"
#include "console/command.h"
#include "console/console.h"
#include "console/text.h"
#include "menu/click_keys.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"

namespace {

constexpr int kPanelTop = 10;
constexpr int kPanelLeft = 19;
constexpr std::string_view kDocumentsArguments = " *.txt -cm";

constexpr int kPanelWidth = 46;
constexpr int kAnswerRow = 13;

const std::string kBlankRow(kPanelWidth, ' ');
const std::string kPanelRows[] = {
    Padded(17, "DOCUMENTS", kPanelWidth),
    kBlankRow,
    Padded(5, "Does your computer have a hard disk?", kPanelWidth),
    Padded(19, "Y / N", kPanelWidth),
    kBlankRow,
};

}  // namespace

void DocumentsDialog() {
  // Index 13 - 10 = 3 picks the "Y / N" row, so kAnswerRow must move along with kPanelTop and the
  // order of kPanelRows.
  const console::ClickKeys clicks(
      AnswerClicks(YesNoAnswers(kAnswerRow, kPanelLeft, kPanelRows[kAnswerRow - kPanelTop])));
  // With the first catalogue entry this is "\stq\sq *.txt -cm".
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
      SetColour(7, 0);
      ClearScreen();
      PrintLine("Type the following command at the prompt:-");
      PrintLine("");
      PrintLine(documentsCommand);
      console::CurrentBackend().SetExitNote(console::PromptNote());
      EndProgram();
    }
    if (key == console::Character(27)) return;
  }
}
