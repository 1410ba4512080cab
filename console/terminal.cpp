// Placeholder: to be written.
#include "console/terminal.h"

#include <cstdlib>
namespace console {
// Hands out one Terminal, built on the first Open; its key calls return empty strings at once, Run
// answers kFinished, and End leaves through std::exit, which runs the atexit hooks.
Terminal& Terminal::Open() { static Terminal t; return t; }
std::string Terminal::PollKey(const ScreenModel&) { return {}; }
std::string Terminal::WaitKey(const ScreenModel&) { return {}; }
void Terminal::DiscardKeys() {}
void Terminal::Pause(std::chrono::milliseconds) {}
void Terminal::Bell() {}
CommandOutcome Terminal::Run(const std::vector<std::string>&, ScreenModel&) { return CommandOutcome::kFinished; }
void Terminal::End(int status, const ScreenModel&) { std::exit(status); }
}  // namespace console
