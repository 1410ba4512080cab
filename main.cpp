/*
 * Handles the command line, opens the terminal port, builds a session on it and attaches that to
 * the console before the menu program starts using it.
 */
#include "command_line.h"
#include "console/command.h"
#include "console/console.h"
#include "menu/main_program.h"
#include "terminal/os/descriptors.h"
#include "terminal/os/linux_port.h"
#include "terminal/session/session.h"
#include "terminal/session/start.h"

int main(int argc, char** argv) {
  terminal::tty::OpenClosedStandardDescriptors();
  HandleCommandLine(argc, argv);
  terminal::tty::LinuxPort& port = terminal::tty::LinuxPort::Open();
  const terminal::Capabilities capabilities = terminal::CapabilitiesOrEnd(port, port.Facts());
  terminal::Session session(port, capabilities, port.Facts().characterSet);
  console::RememberStartDirectory();
  console::RememberProgramDirectory(terminal::tty::LinuxPort::ProgramDirectory());
  console::Attach(session);
  // This never returns, so the session, a local here, stays alive while the console uses it.
  MainProgram();
}
