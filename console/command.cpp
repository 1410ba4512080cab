/*
 * Runs a command line through the backend as the interpreter's path, /C and the text, and words
 * the notes for standard error. RunCommand looks the interpreter up anew for each command and
 * returns once the command has finished. A failed start sets an exit note and ends the program
 * through FailureReport.
 */
#include "console/command.h"

#include "console/console.h"
#include "console/failure.h"
#include "console/interpreter.h"

namespace console {
namespace {

// The line for standard error when the interpreter would not start.
std::string CannotStartNote(const Interpreter& interpreter, std::string_view reason) {
  std::string note = "quorbelta: cannot start the command interpreter: " + interpreter.passedOver;
  // An unusable interpreter is already named in passedOver, so the reason is added only for a
  // usable one that still failed: "COMSPEC is not set; ./COMMAND.COM: not enough memory".
  if (interpreter.usable) {
    if (!interpreter.passedOver.empty()) note += "; ";
    note += interpreter.shown + ": " + std::string(reason);
  }
  return note;
}

}  // namespace

std::string PromptNote() {
  const Interpreter interpreter = FindInterpreter(CurrentBackend());
  if (!interpreter.usable) {
    return "quorbelta: to run these lines you need the disk's prompt, COMMAND.COM, and none was found: " +
           interpreter.passedOver;
  }
  return "quorbelta: to run these lines, start the disk's prompt: " + interpreter.path;
}

}  // namespace console

void RunCommand(std::string_view commandText) {
  using console::FailureSite;
  // 124 characters still run, 125 do not. FailureReport does not return, so nothing below sees a
  // longer text.
  if (commandText.size() > kMaxCommandLength) {
    console::FailureReport(console::Screen(), console::CurrentBackend(),
                           console::kIllegalFunctionCall, FailureSite::kCommandTooLong);
  }
  console::ScreenModel& screen = console::Screen();
  console::Backend& backend = console::CurrentBackend();
  const console::Interpreter interpreter = console::FindInterpreter(backend);
  // The usable flag is not tested here: Run gets the last path looked for, and its outcome decides
  // what follows.
  const std::vector<std::string> argv = {interpreter.path, "/C", std::string(commandText)};
  // The disk's installers ask for a key to return to the menu only when
  // the menu ran them.
  const console::CommandEnvironment environment = {{kStartedByMenu, "1"}};
  screen.SetTextCursor(console::TextCursor::kUnderline);
  const console::CommandResult result = backend.Run(argv, environment, screen);
  screen.SetTextCursor(console::TextCursor::kHidden);
  switch (result.outcome) {
    case console::CommandOutcome::kFinished:
      return;
    case console::CommandOutcome::kCannotStart:
      // The note must be set before FailureReport, which ends the program.
      backend.SetExitNote(console::CannotStartNote(
          interpreter, result.reason.empty() ? "cannot be started" : "cannot be started: " + result.reason));
      console::FailureReport(screen, backend, console::kIllegalFunctionCall,
                             FailureSite::kInterpreterNotStarted);
    case console::CommandOutcome::kNoMemory:
      backend.SetExitNote(console::CannotStartNote(interpreter, "not enough memory"));
      console::FailureReport(screen, backend, console::kOutOfMemory,
                             FailureSite::kInterpreterNotStarted);
  }
}
