// Running one command line through the command interpreter.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/interpreter.h"

inline constexpr std::size_t kMaxCommandLength = 124;
// Set in the environment of every command the menu runs.
inline constexpr char kStartedByMenu[] = "QUORBELTA_MENU";

void RunCommand(std::string_view commandText);

namespace console {

// The line for standard error after an ending that leaves lines to type at
// the disk's prompt: the interpreter's path (COMSPEC as it stands, else the
// absolute path of the COMMAND.COM found), or why there is none.
std::string PromptNote();

}  // namespace console
