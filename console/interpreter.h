// Finding the command interpreter that runs the program's command lines.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "console/backend.h"

namespace console {

// "\COMMAND.COM" names the root of the disk the program is on.
inline constexpr std::string_view kInterpreterName = "COMMAND.COM";

struct Interpreter {
  std::string path;   // what is run
  std::string shown;  // how the user knows it: "COMSPEC=...", "./COMMAND.COM" or its path
  bool usable = false;  // false: none was found, `path` is the last one looked for
  // Each one passed over, with what was wrong with it, "; " between them.
  std::string passedOver;
};

// COMSPEC as it stands, when it is set. Else COMMAND.COM in the directory the
// program was started in; else the COMMAND.COM of the program's own disk:
// <prefix>/share/quorbelta/disk beside the <prefix>/bin the program lies in,
// or, for a build that is not installed, disk/ beside the build directory.
// Whether each can be run, `backend` finds out.
Interpreter FindInterpreter(Backend& backend);

void RememberStartDirectory();
// The directory of the program's executable; until it is known, the program
// has no disk of its own.
void RememberProgramDirectory(const std::filesystem::path& directory);
// The disk of the program whose executable lies in `programDirectory`: the
// installed one when there is one, else the build's (a link to it in the
// build directory, or the disk beside the build directory), else (for a
// message) where the installed one would be.
std::filesystem::path ProgramDisk(const std::filesystem::path& programDirectory);

}  // namespace console
