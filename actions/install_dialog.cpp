/*
 * Asks for a destination and installs the entry held in ActiveEntry, which must be filled before
 * InstallDialog is called. An empty answer returns to the main screen, and one without a colon in
 * second place asks again. A floppy destination ends the program with the commands left to type;
 * any other runs them here.
 */
#include "actions/install_dialog.h"

#include <string_view>
#include <vector>

#include "actions/catalogue.h"
#include "actions/panel.h"
#include "actions/prompt_ending.h"
#include "console/command.h"
#include "console/console.h"
#include "console/line_input.h"
#include "console/padded.h"
#include "console/text.h"
#include "menu/main_screen.h"

std::string targetPath;

namespace {

constexpr int kPanelTop = 11;
constexpr int kPanelLeft = 19;
// This row and the next two are blank in kPanelRows, leaving room for the title, the example and
// the typed answer.
constexpr int kLabelRow = 14;
constexpr int kExampleRow = 15;
constexpr int kAnswerRow = 16;
constexpr int kAnswerColumn = 20;

constexpr int kPanelWidth = 46;

const std::string kBlankRow(kPanelWidth, ' ');
const std::string kPanelRows[] = {
    console::Padded(18, "INSTALL", kPanelWidth),
    kBlankRow,
    console::Padded(1, "Please enter drive and path where you wish", kPanelWidth),
    kBlankRow,
    kBlankRow,
    kBlankRow,
    kBlankRow,
};

void PaintInstallPanel() {
  PaintPanel({kPanelTop, kPanelLeft, kPanelRows, 0, 5}, [](int row) {
    if (row != kLabelRow && row != kExampleRow) return;
    Locate(row, kPanelLeft);
    PrintText(row == kLabelRow ? " to install " : " eg. ");
    PrintLine(row == kLabelRow ? ActiveEntry.entryTitle : ActiveEntry.exampleTarget);
  });
}

std::string WithoutLastCharacter(const std::string& text) {
  return console::LeftPart(text, static_cast<int>(text.size()) - 1);
}

}  // namespace

void InstallDialog() {
  using console::UpperCase;
  for (;;) {
    PaintInstallPanel();
    Locate(kAnswerRow, kAnswerColumn);
    targetPath = ReadLine();
    if (targetPath.empty()) {
      PaintMainScreen();
      return;
    }
    if (console::MiddlePart(targetPath, 2, 1) != ":") continue;
    if (console::RightPart(targetPath, 1) != "\\") targetPath += "\\";

    const std::string drive = UpperCase(console::LeftPart(targetPath, 1));
    // Does not return, so nothing below runs for A or B.
    if (drive == "A" || drive == "B") FloppyInstructions();

    SetColour(7, 0);
    ClearScreen();
    RunCommand("md " + WithoutLastCharacter(targetPath));
    RunCommand(ActiveEntry.installerCommand + " " + targetPath);
    PaintMainScreen();
    return;
  }
}

void FloppyInstructions() {
  std::vector<std::string> lines;
  if (targetPath.size() > 3) lines.push_back("md " + WithoutLastCharacter(targetPath));
  lines.push_back(ActiveEntry.installerCommand + " " + targetPath);
  EndAtThePrompt("Type the following commands at the prompt:-", lines);
}
