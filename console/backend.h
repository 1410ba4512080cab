// What the console operations need from the outside world. The program runs
// on a real terminal; unit tests run on an in-memory screen with scripted keys.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "console/click.h"
#include "console/screen_model.h"

namespace console {

enum class CommandOutcome { kFinished, kCannotStart, kNoMemory };

struct CommandResult {
  CommandOutcome outcome = CommandOutcome::kFinished;
  // Why it could not start, in words for the user (kCannotStart); may be
  // empty.
  std::string reason;
};

// Variables a command gets in its environment, by name and value, over
// those it inherits from the program.
using CommandEnvironment = std::vector<std::pair<std::string, std::string>>;

// The terminal can no longer be read: no key will come any more.
struct KeyboardLost {
  friend bool operator==(const KeyboardLost&, const KeyboardLost&) = default;
};

// What a poll of the keyboard brings: nothing, a key string, a click, or
// that no key can come any more.
using Polled = std::variant<std::monostate, std::string, Click, KeyboardLost>;

class Backend {
 public:
  virtual ~Backend() = default;

  // Presents the screen, then waits a short, paced moment for a key or a
  // click, and returns the first that came. The console's PollKey reads
  // through it.
  virtual Polled PollInput(const ScreenModel& screen) = 0;

  // Presents the screen and waits as long as it takes for a key string;
  // clicks meanwhile are passed over. Empty only when no key can come any
  // more (KeyboardLost).
  virtual std::string WaitKey(const ScreenModel& screen) = 0;

  virtual void DiscardKeys() = 0;
  // Presents the screen and waits for `duration`. Keys typed meanwhile stay
  // queued for the polls after.
  virtual void Pause(const ScreenModel& screen, std::chrono::milliseconds duration) = 0;
  virtual void Bell() = 0;

  // Presents the screen, hands the terminal to argv[0] with argv and
  // `environment` and waits for it. The terminal comes back to the program
  // with the next operation that needs it; a command run next gets it as
  // this one left it. The screen's cursor does not follow the command's (see
  // FollowCommandCursor).
  virtual CommandResult Run(const std::vector<std::string>& argv,
                            const CommandEnvironment& environment, ScreenModel& screen) = 0;
  // Why the file at `path` could not be run as a command, in the system's
  // words ("Permission denied"); none when it could.
  virtual std::optional<std::string> WhyNotRunnable(const std::string& path) = 0;

  // Before the program writes on from where a command left the cursor,
  // without clearing the screen first (the failure report): puts the
  // screen's cursor there, or where writing goes on below what the command
  // wrote. Does nothing when no command has run since the screen was cleared.
  virtual void FollowCommandCursor(ScreenModel& screen) = 0;

  // Forgets what the terminal is believed to show: the next presentation
  // draws it whole, as after a resize.
  virtual void RedrawAll() = 0;

  // Presents the screen, gives the terminal back as before a command, stops
  // the program the way job control expects and, once it is continued, takes
  // the terminal again and redraws it whole. False, having done nothing,
  // where no shell's job control could continue the program.
  virtual bool Suspend(const ScreenModel& screen) = 0;

  // One line for standard error, written once the terminal is the user's
  // again at the end.
  virtual void SetExitNote(std::string line) = 0;

  // Presents the screen, gives the terminal back to the user and ends.
  [[noreturn]] virtual void End(int status, const ScreenModel& screen) = 0;
};

}  // namespace console
