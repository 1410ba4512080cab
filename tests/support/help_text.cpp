/*
 * Builds the Help panel's expected text once, on first use, and returns it by reference for tests
 * to compare with the screen. Each line comes to 66 characters with its blanks, so a shifted row
 * fails the comparison just as a wrong word does.
 */
#include "tests/support/help_text.h"

namespace testing_support {
namespace {

// Pads by counts, not to a width, so the three parts must add up to 66 by hand: 31 + 4 + 31 for
// HELP, 1 + 47 + 18 for the line that starts with "menus."
std::string Line(int before, const std::string& text, int after) {
  return std::string(static_cast<std::size_t>(before), ' ') + text +
         std::string(static_cast<std::size_t>(after), ' ');
}

}  // namespace

const std::vector<std::string>& ExpectedHelpLines() {
  static const std::vector<std::string> lines{
      Line(31, "HELP", 31),
      std::string(66, ' '),
      Line(1, "Use the left and right arrow keys  to move between the menus and", 1),
      Line(1, "the up and down cursor keys to highlight the options.  Press the", 1),
      Line(1, "Space bar to select an option.    Press Esc to hide the options.", 1),
      std::string(66, ' '),
      Line(1, "Select the programs you wish to install from the Games and Utils", 1),
      Line(1, "menus. Follow the instructions given on screen.", 18),
      Line(27, "PLEASE NOTE", 28),
      Line(1, "If you choose to install a program to either the A: or B: drive,", 1),
      Line(1, "the program will take you to the DOS prompt and ask you to enter", 1),
      Line(1, "a line to start the installation.   (This is because the program", 1),
      Line(1, "needs to access the DOS COMMAND.COM file which it has trouble in", 1),
      Line(1, "doing on single and twin floppy machines.", 24),
  };
  return lines;
}

}  // namespace testing_support
