// Placeholder: to be written.
#include "console/command.h"

void RunCommand(std::string_view) {}
namespace console {
std::string CommandInterpreter() { return {}; }
void RememberStartDirectory() {}
std::vector<std::string> CommandArguments(std::string_view) { return {}; }
}  // namespace console
