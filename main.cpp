#include "console/command.h"
#include "console/console.h"
#include "console/terminal.h"
#include "menu/routines.h"

int main() {
  console::Terminal& terminal = console::Terminal::Open();
  console::RememberStartDirectory();
  console::Attach(terminal);
  MainProgram();
}
