#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "actions/about.h"

namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kHelp =
    R"(Usage: quorbelta [--help | --version]
The start-up menu of the Vorlandt Quintabox cover disk, in a terminal of at
least 80x24: install the disk's programs, read their documents, quit with Q.

Keys:
  G U H D E     open Games, Utils, Help, Documents, Exit
  Left Right    the menu beside the open one      Esc  close the menu
  Up Down       move in the menu (Down opens Games) Q    quit, after Y/N
  Space Enter   carry out the highlighted item    S    screen saver on/off
  Install dialog: type a drive and directory (c:\games\starq) and Enter.

Environment:
  COMSPEC           the command interpreter; else ./COMMAND.COM, else the
                    COMMAND.COM of the disk installed with quorbelta
  QUORBELTA_DRIVES  the directory of the DOS drives (C: is its c/); else
  XDG_DATA_HOME     $XDG_DATA_HOME/quorbelta/drives, else
                    ~/.local/share/quorbelta/drives
  TERM, LANG        the terminal and its character set
  COLORTERM         truecolor or 24bit: the exact colours
  QUORBELTA_COLOURS 24bit, 256, 16 or mono: the colours, whatever the terminal
  NO_COLOR          not empty: mono, no colours but attributes

Exit status: 0 the program's own ends, 1 after a failure report, 2 a usage
error or no terminal, 128+N ended by signal N.  See quorbelta(1).
)";

}  // namespace

void HandleCommandLine(int argc, char** argv) {
  if (argc <= 1) return;
  const std::string_view argument = argv[1];
  if (argc == 2 && argument == "--help") {
    std::fputs(kHelp.data(), stdout);
    std::exit(EXIT_SUCCESS);
  }
  if (argc == 2 && argument == "--version") {
    std::printf("quorbelta %s\n%.*s\n", QUORBELTA_VERSION, static_cast<int>(kAboutName.size()),
                kAboutName.data());
    std::exit(EXIT_SUCCESS);
  }
  // --help and --version stand alone: what follows them is the fault.
  const char* unexpected = argument == "--help" || argument == "--version" ? argv[2] : argv[1];
  std::fprintf(stderr, "quorbelta: unexpected argument '%s'; usage: quorbelta [--help | --version]\n",
               unexpected);
  std::exit(kUsageError);
}
