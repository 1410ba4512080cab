#include "console/command.h"
#include "console/console.h"
#include "menu/main_program.h"
#include "terminal/terminal.h"

int main() {
  terminal::Terminal& terminal = terminal::Terminal::Open();
  console::RememberStartDirectory();
  console::Attach(terminal);
  MainProgram();
}
