// Running one command line through the command interpreter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxCommandLength = 124;

void RunCommand(std::string_view commandText);

namespace console {

// The interpreter: COMSPEC as it stands, else COMMAND.COM in the directory
// the program was started in.
std::string CommandInterpreter();
void RememberStartDirectory();
std::vector<std::string> CommandArguments(std::string_view commandText);

}  // namespace console
