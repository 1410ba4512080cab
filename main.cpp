#include "console/command.h"
#include "console/console.h"
#include "terminal/terminal.h"
#include "menu/routines.h"

int main() {
  terminal::Terminal& terminal = terminal::Terminal::Open();
  console::RememberStartDirectory();
  console::Attach(terminal);
  MainProgram();
}
