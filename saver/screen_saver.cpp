#include "saver/screen_saver.h"

#include "console/click.h"
#include "console/console.h"
#include "console/numbers.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"

// Each frame is one poll, one clear and one write; PollKey paces them.
void ScreenSaver() {
  float saverRow = 1;
  float saverColumn = 1;
  float saverColour = 0;
  float rowStep = 3;
  float columnStep = 3;
  const console::ClickKeys clicks(console::AnswerClicks({}));

  while (MenuState.lastKey.empty()) {
    MenuState.lastKey = PollKey();

    saverRow += rowStep;
    saverColumn += columnStep;
    saverColour += 1;
    if (saverColour == 9) saverColour = 0;
    if (saverRow == 25 || saverRow == 1) rowStep = -rowStep;
    if (saverColumn > 78 || saverColumn < 2) columnStep = -columnStep;

    // The first clear takes whatever colours were in effect before the saver
    // started; later ones the previous frame's, on black.
    ClearScreen();
    Locate(console::ToInteger(saverRow), console::ToInteger(saverColumn));
    SetColour(console::ToInteger(saverColour), 0);
    PrintLine("SCREEN SAVER");
  }

  MenuState.idleCount = 0;
  PaintMainScreen();
}
