#include "tests/support/memory_backend.h"

namespace testing_support {

std::string MemoryBackend::PollKey(const console::ScreenModel&) {
  if (onPoll) onPoll(polls);
  ++polls;
  if (script.empty()) {
    if (++emptyPollsAfterScript_ > emptyPollLimit) throw ScriptExhausted{};
    return {};
  }
  std::string key = std::move(script.front());
  script.pop_front();
  return key;
}

std::string MemoryBackend::WaitKey(const console::ScreenModel&) {
  ++waits;
  while (!script.empty()) {
    std::string key = std::move(script.front());
    script.pop_front();
    if (!key.empty()) return key;
  }
  throw ScriptExhausted{};
}

void MemoryBackend::DiscardKeys() {
  ++discards;
  script = std::move(afterDiscard);
  afterDiscard.clear();
}

console::CommandOutcome MemoryBackend::Run(const std::vector<std::string>& argv,
                                           console::ScreenModel& screen) {
  commands.push_back(argv);
  if (commandOutput) commandOutput(screen);
  return commandOutcome;
}

void MemoryBackend::End(int status, const console::ScreenModel&) { throw ProgramEnded{status}; }

void MemoryBackend::Type(std::initializer_list<std::string> keys) {
  for (const auto& key : keys) script.push_back(key);
}

void MemoryBackend::TypeText(const std::string& text) {
  for (char c : text) script.emplace_back(1, c);
}

}  // namespace testing_support
