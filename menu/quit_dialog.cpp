/*
 * Paints a shadowed box and polls until Y ends the program or N repaints the main screen and
 * returns; other keys are ignored.
 */
#include "menu/quit_dialog.h"

#include <string>
#include <string_view>

#include "console/click.h"
#include "console/console.h"
#include "console/text.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"

namespace {

const std::string kShadowLine(9, ' ');
constexpr std::string_view kAnswerLine = "  Y / N  ";

}  // namespace

void QuitDialog() {
  const console::ClickKeys clicks(
      console::AnswerClicks(console::YesNoAnswers(11, 37, kAnswerLine)));
  // Painted first, so that the box then covers all but column 46 of row 11 and row 12.
  Locate(11, 38);
  SetColour(0, 0);
  PrintLine(kShadowLine);
  Locate(12, 38);
  PrintLine(kShadowLine);

  Locate(10, 37);
  SetColour(7, 4);
  PrintLine("  Quit?  ");
  Locate(11, 37);
  PrintLine(kAnswerLine);

  for (;;) {
    MenuState.lastKey = PollKey();
    const std::string answer = console::UpperCase(MenuState.lastKey);
    if (answer == "Y") {
      // Set before the clear, which takes the colours in effect.
      SetColour(7, 0);
      ClearScreen();
      PrintLine("Vorlandt");
      PrintLine("");
      EndProgram();
    }
    if (answer == "N") {
      PaintMainScreen();
      return;
    }
  }
}
