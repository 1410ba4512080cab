/*
 * Shows two fixed text panels, Help and About, through one routine. The tables are built at
 * compile time and checked there to be exactly as wide as the panel, so a bad row stops the build.
 * ShowPanel turns a table into strings, paints them, waits for a key, then closes the menu and
 * repaints the main screen.
 */
#include "actions/help_about.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "actions/about.h"
#include "actions/panel.h"
#include "console/click.h"
#include "console/console.h"
#include "console/padded.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"

namespace {

constexpr int kPanelWidth = 66;
// From this top the 16 About rows fill screen rows 7 to 22 and their shadow ends on 23; a longer
// table reaches further down.
constexpr int kPanelTop = 7;
constexpr int kPanelLeft = 9;

// One row of a panel: the text with the spaces before and after it.
struct PanelLine {
  int spacesBefore;
  std::string_view text;
  int spacesAfter;
};

constexpr PanelLine Blank() { return {kPanelWidth, "", 0}; }

// Text one space in from the panel's left edge, padded to the full width.
constexpr PanelLine Indented(std::string_view text) {
  // A 37-character text gets 66 - 1 - 37 = 28 spaces after it. A text over 65 characters makes
  // this negative, which AllFullWidth rejects.
  return {1, text, kPanelWidth - 1 - static_cast<int>(text.size())};
}

template <std::size_t N>
constexpr bool AllFullWidth(const std::array<PanelLine, N>& lines) {
  for (const PanelLine& line : lines) {
    // The sum alone would let an overlong text through: 1 + 70 - 5 is still 66.
    if (line.spacesBefore < 0 || line.spacesAfter < 0) return false;
    if (line.spacesBefore + static_cast<int>(line.text.size()) + line.spacesAfter != kPanelWidth) {
      return false;
    }
  }
  return true;
}

constexpr std::array<PanelLine, 14> kHelpLines{{
    {31, "HELP", 31},
    Blank(),
    {1, "Use the left and right arrow keys  to move between the menus and", 1},
    {1, "the up and down cursor keys to highlight the options.  Press the", 1},
    {1, "Space bar to select an option.    Press Esc to hide the options.", 1},
    Blank(),
    {1, "Select the programs you wish to install from the Games and Utils", 1},
    {1, "menus. Follow the instructions given on screen.", 18},
    {27, "PLEASE NOTE", 28},
    {1, "If you choose to install a program to either the A: or B: drive,", 1},
    {1, "the program will take you to the DOS prompt and ask you to enter", 1},
    {1, "a line to start the installation.   (This is because the program", 1},
    {1, "needs to access the DOS COMMAND.COM file which it has trouble in", 1},
    {1, "doing on single and twin floppy machines.", 24},
}};
static_assert(AllFullWidth(kHelpLines));

constexpr std::string_view kAboutHeadingTail = "         Cover-disk menu, terminal edition";
// The heading's widths: 5 spaces and 19 characters of name make 24, and the tail's 42 complete the
// 66.
static_assert(5 + kAboutName.size() == 24 && kAboutHeadingTail.size() == 42);

constexpr std::array<PanelLine, 16> kAboutLines{{
    {5, "QUORBELTA V1.0 R1.2         Cover-disk menu, terminal edition", 0},
    Blank(),
    Indented("This menu first ran from the cover disks of the Vorlandt"),
    Indented("Quintabox series: the first screen a reader saw on putting the"),
    Indented("disk in the drive, and the way to install the programs on it."),
    Indented("This edition rebuilds it to run in a terminal window, so the"),
    Indented("disk's programs can still be installed and their documents read"),
    Indented("on a machine of today. Its screens, keys and texts stay as the"),
    Indented("readers knew them, down to the shadows under the panels."),
    Indented("Thanks go to the authors of Starquillion, Hexaflipon, Pixa,"),
    Indented("Purseminder and Ledgerholm for letting their programs travel on"),
    Indented("the disk, to the Vorlandt editors who put each issue together,"),
    Indented("and to the readers who kept their disks and asked for the menu."),
    Indented("Any faults in this edition are its rebuilder's alone."),
    Blank(),
    Indented("Press any key to go back to the menu."),
}};
static_assert(AllFullWidth(kAboutLines));
// The heading row spells the name out again, so a change to kAboutName stops the build until that
// row is changed to match.
static_assert(kAboutLines[0].text.substr(0, kAboutName.size()) == kAboutName &&
              kAboutLines[0].text.substr(kAboutName.size()) == kAboutHeadingTail);

// Paints the panel over whatever the screen shows, waits for any key and
// gives the screen back with the pull-down closed.
void ShowPanel(std::span<const PanelLine> lines, int background) {
  // PaintPanel takes a span over these strings, so the vector has to live until it returns.
  std::vector<std::string> rows;
  for (const PanelLine& line : lines) {
    // Padded is given the full width, so spacesAfter serves only the compile-time check.
    rows.push_back(console::Padded(line.spacesBefore, line.text, kPanelWidth));
  }
  PaintPanel({kPanelTop, kPanelLeft, rows, 0, background});

  const console::ClickKeys clicks(console::AnswerClicks({}));
  MenuState.lastKey = "";
  while (MenuState.lastKey.empty()) MenuState.lastKey = PollKey();

  // Menu 0 is no open menu; it is set before the repaint so that the main screen is drawn without
  // the pull-down.
  MenuState.currentMenu = 0;
  PaintMainScreen();
}

}  // namespace

void HelpPanel() { ShowPanel(kHelpLines, 4); }

void AboutPanel() { ShowPanel(kAboutLines, 2); }
