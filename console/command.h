// Running one command line through the command interpreter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/interpreter.h"

inline constexpr std::size_t kMaxCommandLength = 124;

void RunCommand(std::string_view commandText);

namespace console {

// The interpreter (see FindInterpreter) and the arguments it is given.
std::string CommandInterpreter();
std::vector<std::string> CommandArguments(std::string_view commandText);

}  // namespace console
