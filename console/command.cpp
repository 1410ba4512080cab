#include "console/command.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "console/console.h"
#include "console/failure.h"

namespace console {
namespace {

// "\COMMAND.COM" names the root of the disk, which is where the program was
// started from.
constexpr std::string_view kDefaultInterpreter = "COMMAND.COM";

std::optional<std::string>& StartDirectory() {
  static std::optional<std::string> directory;
  return directory;
}

}  // namespace

void RememberStartDirectory() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  StartDirectory() = error ? std::string() : current.string();
}

std::string CommandInterpreter() {
  if (const char* comspec = std::getenv("COMSPEC")) return comspec;
  if (!StartDirectory()) RememberStartDirectory();
  std::string path = *StartDirectory();
  if (path.empty() || path.back() != '/') path += '/';
  path += kDefaultInterpreter;
  return path;
}

std::vector<std::string> CommandArguments(std::string_view commandText) {
  return {CommandInterpreter(), "/C", std::string(commandText)};
}

}  // namespace console

void RunCommand(std::string_view commandText) {
  using console::FailureSite;
  if (commandText.size() > kMaxCommandLength) {
    console::FailureReport(console::Screen(), console::CurrentBackend(),
                           console::kIllegalFunctionCall, FailureSite::kCommandTooLong);
  }
  const std::vector<std::string> argv = console::CommandArguments(commandText);
  console::ScreenModel& screen = console::Screen();
  console::Backend& backend = console::CurrentBackend();
  screen.SetTextCursor(console::TextCursor::kUnderline);
  const console::CommandOutcome outcome = backend.Run(argv, screen);
  screen.SetTextCursor(console::TextCursor::kHidden);
  switch (outcome) {
    case console::CommandOutcome::kFinished:
      return;
    case console::CommandOutcome::kCannotStart:
      console::FailureReport(screen, backend, console::kIllegalFunctionCall,
                             FailureSite::kInterpreterNotStarted);
    case console::CommandOutcome::kNoMemory:
      console::FailureReport(screen, backend, console::kOutOfMemory,
                             FailureSite::kInterpreterNotStarted);
  }
}
