// An in-memory console for unit tests: keys come from a script, the screen
// stays in the model, and the program's end is thrown as ProgramEnded.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/keys.h"

namespace testing_support {

struct ProgramEnded {
  int status;
};

// Thrown when the program waits for a key that the script does not hold.
struct ScriptExhausted {};

class MemoryBackend : public console::Backend {
 public:
  // Each entry is one poll's result: a key string, or "" for an empty poll.
  std::deque<std::string> script;
  // Keys typed after the program has discarded the waiting ones.
  std::deque<std::string> afterDiscard;
  // Empty polls allowed after the script has run out, before ScriptExhausted.
  long emptyPollLimit = 2'000'000;
  // Called before every poll, with the number of polls so far.
  std::function<void(long)> onPoll;

  // What a command run returns, and what it writes on the screen.
  console::CommandResult commandResult;
  std::function<void(console::ScreenModel&)> commandOutput;
  // What following the command's cursor does to the screen.
  std::function<void(console::ScreenModel&)> commandCursor;

  std::vector<std::vector<std::string>> commands;
  // What each command was given to set in its environment.
  std::vector<console::CommandEnvironment> environments;
  std::string exitNote;
  int bells = 0;
  int redraws = 0;
  int suspends = 0;
  // Whether a shell's job control could continue the program: Suspend
  // stops only then.
  bool jobControl = true;
  int discards = 0;
  long polls = 0;
  long waits = 0;
  std::vector<std::chrono::milliseconds> pauses;

  console::Polled PollInput(const console::ScreenModel& screen) override;
  std::string WaitKey(const console::ScreenModel& screen) override;
  void DiscardKeys() override;
  void Pause(const console::ScreenModel&, std::chrono::milliseconds duration) override {
    pauses.push_back(duration);
  }
  void Bell() override { ++bells; }
  console::CommandResult Run(const std::vector<std::string>& argv,
                             const console::CommandEnvironment& environment,
                              console::ScreenModel& screen) override;
  // Looked up in the file system: a directory, a file that is missing or
  // has no execute permission cannot run.
  std::optional<std::string> WhyNotRunnable(const std::string& path) override;
  void FollowCommandCursor(console::ScreenModel& screen) override {
    if (commandCursor) commandCursor(screen);
  }
  void RedrawAll() override { ++redraws; }
  bool Suspend(const console::ScreenModel& screen) override;
  void SetExitNote(std::string line) override { exitNote = std::move(line); }
  [[noreturn]] void End(int status, const console::ScreenModel& screen) override;

  // Queues each key string, with no empty polls in between.
  void Type(std::initializer_list<std::string> keys);
  // Queues the characters of text, one key each.
  void TypeText(const std::string& text);
  // Queues a click on the cell, in its place among the keys.
  void Click(int row, int column, console::ClickButton button = console::ClickButton::kLeft);

 private:
  // Stands in the script where a click comes; the clicks wait in `clicks_`.
  static const std::string kClickEntry;

  long emptyPollsAfterScript_ = 0;
  std::deque<console::Click> clicks_;
};

// Key strings of the keys the tests use most.
inline const std::string kUp = console::keys::Extended(console::keys::kUp);
inline const std::string kDown = console::keys::Extended(console::keys::kDown);
inline const std::string kLeft = console::keys::Extended(console::keys::kLeft);
inline const std::string kRight = console::keys::Extended(console::keys::kRight);
using console::keys::kEnter;
using console::keys::kEsc;

}  // namespace testing_support
