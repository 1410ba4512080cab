/*
 * Feeds the program a script of keys and clicks and records the calls it makes for the test to
 * check. A click is a marker in `script` plus its data in `clicks_`, and whatever takes a marker
 * must take one click with it. Running out of script and ending the program both leave by an
 * exception.
 */
#include "tests/support/memory_backend.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace testing_support {

// The length is given because the text begins with null characters: without it the string would
// stop at the first and be empty, the same as an empty poll.
const std::string MemoryBackend::kClickEntry("\0\0click", 7);

console::Polled MemoryBackend::PollInput(const console::ScreenModel&) {
  if (onPoll) onPoll(polls);
  ++polls;
  if (script.empty()) {
    // With a limit of 2, two empty polls return and the third throws.
    if (++emptyPollsAfterScript_ > emptyPollLimit) throw ScriptExhausted{};
    return {};
  }
  std::string key = std::move(script.front());
  script.pop_front();
  if (key == kClickEntry) {
    const console::Click click = clicks_.front();
    clicks_.pop_front();
    return click;
  }
  if (key.empty()) return {};
  return key;
}

std::string MemoryBackend::WaitKey(const console::ScreenModel&) {
  ++waits;
  while (!script.empty()) {
    std::string key = std::move(script.front());
    script.pop_front();
    if (key == kClickEntry) {
      // The click is dropped with its marker; otherwise the next marker would fetch this one's
      // cell.
      clicks_.pop_front();
      continue;
    }
    if (!key.empty()) return key;
  }
  throw ScriptExhausted{};
}

bool MemoryBackend::Suspend(const console::ScreenModel&) {
  if (!jobControl) return false;
  ++suspends;
  return true;
}

void MemoryBackend::DiscardKeys() {
  ++discards;
  clicks_.clear();
  script = std::move(afterDiscard);
  afterDiscard.clear();
}

console::CommandResult MemoryBackend::Run(const std::vector<std::string>& argv,
                                          const console::CommandEnvironment& environment,
                                           console::ScreenModel& screen) {
  commands.push_back(argv);
  environments.push_back(environment);
  if (commandOutput) commandOutput(screen);
  return commandResult;
}

std::optional<std::string> MemoryBackend::WhyNotRunnable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  const auto words = [](std::errc code) { return std::make_error_code(code).message(); };
  if (!fs::exists(status)) return words(std::errc::no_such_file_or_directory);
  if (fs::is_directory(status)) return words(std::errc::is_a_directory);
  constexpr fs::perms kExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // One execute bit of any class is enough; whether it applies to the current user is not asked.
  if ((status.permissions() & kExecute) == fs::perms::none) return words(std::errc::permission_denied);
  return std::nullopt;
}

void MemoryBackend::End(int status, const console::ScreenModel&) { throw ProgramEnded{status}; }

void MemoryBackend::Type(std::initializer_list<std::string> keys) {
  for (const auto& key : keys) script.push_back(key);
}

void MemoryBackend::TypeText(const std::string& text) {
  // One key per byte, so a character of several UTF-8 bytes becomes several keys.
  for (char c : text) script.emplace_back(1, c);
}

void MemoryBackend::Click(int row, int column, console::ClickButton button) {
  script.push_back(kClickEntry);
  clicks_.push_back({row, column, button});
}

}  // namespace testing_support
