/*
 * Paints the whole main screen from fixed texts, in layers: the clear wipes what was there, and
 * later writes cover parts of earlier ones, so their order matters. The only state it reads is the
 * screen saver setting, and an open pull-down has to be painted again afterwards.
 */
#include "menu/main_screen.h"

#include <string>

#include "console/console.h"
#include "menu/menu_state.h"

namespace {

// Spaces before: half of those left over, rounded down; the rest after.
std::string Centred(std::string_view text, std::size_t width) {
  // "VOR" in 26 columns gets 23 / 2 = 11 spaces before and 12 after. The text must not be longer
  // than the width, as the unsigned difference would wrap to a huge count.
  const std::size_t before = (width - text.size()) / 2;
  std::string line(before, ' ');
  line += text;
  line.resize(width, ' ');
  return line;
}

const std::string kTitleLine = Centred("Vorlandt Quintabox   Issue 12 - December 2026", 80);
const std::string kBodyRow(31, ' ');
const std::string kBlankLabelRow(26, ' ');
const std::string kLogoLines[] = {Centred("VOR", 26), Centred("LANDT", 26),
                                  Centred("Q U I N T", 26), Centred("A B O X", 26)};

constexpr char kLowerHalfBlock = '\xDC';
constexpr char kUpperHalfBlock = '\xDF';
// 2 + 5 + 8 cells fill columns 31 to 45. The side pieces cover 31 to 32 and 38 to 45, so columns
// 33 to 37 keep the body colour, which the half blocks extend by half a row at each end.
const std::string kShutterTop = "  " + std::string(5, kLowerHalfBlock) + std::string(8, ' ');
const std::string kShutterBottom = "  " + std::string(5, kUpperHalfBlock) + std::string(8, ' ');
const std::string kShutterLeftSide(2, ' ');
const std::string kShutterRightSide(8, ' ');

void WriteAt(int row, int column, std::string_view text) {
  Locate(row, column);
  PrintLine(text);
}

}  // namespace

void PaintMainScreen() {
  SetColour(3, 1);
  ClearScreen();
  WriteAt(23, 2, MenuState.screenSaverOn == 1 ? "Screen Saver On (S)" : "Screen Saver Off(S)");

  SetColour(1, 3);
  WriteAt(1, 1, kTitleLine);

  SetColour(4, 7);
  WriteAt(2, 1, kMenuBarLine);

  SetColour(7, 6);
  for (int row = 6; row <= 18; ++row) WriteAt(row, 25, kBodyRow);

  SetColour(1, 7);
  WriteAt(6, 27, kBlankLabelRow);
  WriteAt(7, 27, kLogoLines[0]);
  WriteAt(8, 27, kLogoLines[1]);
  WriteAt(9, 27, kBlankLabelRow);
  WriteAt(10, 27, kLogoLines[2]);
  WriteAt(11, 27, kBlankLabelRow);
  WriteAt(12, 27, kLogoLines[3]);
  WriteAt(13, 27, kBlankLabelRow);

  SetColour(6, 3);
  WriteAt(15, 31, kShutterTop);
  WriteAt(16, 31, kShutterLeftSide);
  WriteAt(17, 31, kShutterLeftSide);
  WriteAt(18, 31, kShutterBottom);
  WriteAt(16, 38, kShutterRightSide);
  WriteAt(17, 38, kShutterRightSide);
}
