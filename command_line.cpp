/*
 * Scans the whole argument list before printing anything, so a bad argument after a valid option,
 * as in "-h foo", gives only the usage error and status 2. Help and version text both leave
 * through ExitAfterAnswer, which never returns. Control comes back to the caller only when no
 * option was given.
 */
#include "command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "actions/about.h"
#include "menu/key_list.h"
#include "terminal/os/error_message.h"

namespace {

constexpr int kUsageError = 2;
constexpr std::string_view kUsage = "usage: quorbelta [-h | --help | -V | --version]";

// Ends in a newline, so the key list put after it starts on a line of its own.
constexpr std::string_view kHelp =
    R"(Usage: quorbelta [-h | --help | -V | --version]
The start-up menu of the Vorlandt Quintabox cover disk, in a terminal of at
least 80x24: install the disk's programs, read their documents, quit with Q.

Keys, and the mouse (a click on a menu, an item, Y or N is taken as its key):
)";
// Then the key list of menu/key_list, and:
constexpr std::string_view kHelpAfterKeys =
    R"(  Install dialog: type a drive and directory (c:\games\starq) and Enter.

Environment:
  COMSPEC           the interpreter; else ./COMMAND.COM, else the disk's own
  QUORBELTA_DRIVES  the directory of the DOS drives (C: is its c/); else
  XDG_DATA_HOME     $XDG_DATA_HOME/quorbelta/drives, else
                    ~/.local/share/quorbelta/drives
  TERM, LANG        the terminal and its character set
  COLORTERM         truecolor or 24bit: the exact colours
  QUORBELTA_COLOURS 24bit, 256, 16 or mono: the colours, whatever the terminal
  NO_COLOR          not empty: mono, no colours but attributes

Exit status: 0 the program's own ends, 1 after a failure report, 2 a usage
error or no terminal, 130 Ctrl+C at a too small terminal.  See quorbelta(1).
)";

constexpr int kWriteError = 1;

bool IsHelp(std::string_view argument) { return argument == "-h" || argument == "--help"; }
bool IsVersion(std::string_view argument) { return argument == "-V" || argument == "--version"; }

// Ends the program once the answer is on standard output, or with a line on
// standard error when it could not be written there (a full disk, a closed
// pipe).
[[noreturn]] void ExitAfterAnswer(bool written) {
  // Cleared so that an old error is not reported as the cause of this one.
  errno = 0;
  // Output may sit in stdio's buffer, so a full disk can show only at the flush; the flush comes
  // first in the test and so runs even when the earlier write failed.
  if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
    // Saved before building and writing the message, which may change errno.
    const int error = errno;
    terminal::tty::WriteErrorMessage(std::string("quorbelta: cannot write to standard output: ") +
                                     (error != 0 ? std::strerror(error) : "write error"));
    std::exit(kWriteError);
  }
  std::exit(EXIT_SUCCESS);
}

}  // namespace

// Options first, one of them at most; "--" ends them, and what follows it,
// as any other argument, is refused.
void HandleCommandLine(int argc, char** argv) {
  // Points into argv; null means no option has been accepted yet.
  const char* answer = nullptr;
  bool optionsEnded = false;
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    // Only the first "--" is taken: "-h --" still prints the help, while "-- -h" and "-- --" are
    // refused.
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && answer == nullptr && (IsHelp(argument) || IsVersion(argument))) {
      answer = argv[index];
    } else {
      terminal::tty::WriteErrorMessage("quorbelta: unexpected argument '" + std::string(argument) + "'\n" +
                                       std::string(kUsage));
      std::exit(kUsageError);
    }
  }
  if (answer == nullptr) return;
  if (IsHelp(answer)) {
    const std::string help = std::string(kHelp) + KeyListForHelp() + std::string(kHelpAfterKeys);
    ExitAfterAnswer(std::fputs(help.c_str(), stdout) >= 0);
  }
  // The name is a view with no promised terminating null, hence the explicit length, which printf
  // wants as an int.
  ExitAfterAnswer(std::printf("quorbelta %s\n%.*s\n", QUORBELTA_VERSION,
                              static_cast<int>(kAboutName.size()), kAboutName.data()) >= 0);
}
