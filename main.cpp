#include "command_line.h"
#include "console/command.h"
#include "console/console.h"
#include "menu/main_program.h"
#include "terminal/os/descriptors.h"
#include "terminal/session/terminal.h"

int main(int argc, char** argv) {
  terminal::tty::OpenClosedStandardDescriptors();
  HandleCommandLine(argc, argv);
  terminal::Terminal& terminal = terminal::Terminal::Open();
  console::RememberStartDirectory();
  console::RememberProgramDirectory(console::RunningProgramDirectory());
  console::Attach(terminal);
  MainProgram();
}
