// The real terminal: raw mode, presentation through the renderer, paced key
// polling, handing the terminal to commands, and giving it back sane on
// every way out.
#pragma once

#include "console/backend.h"

namespace console {

class Terminal : public Backend {
 public:
  // Takes the terminal over. Exits with status 2 and one line on stderr when
  // standard input or output is not a terminal.
  static Terminal& Open();

  std::string PollKey(const ScreenModel& screen) override;
  std::string WaitKey(const ScreenModel& screen) override;
  void DiscardKeys() override;
  void Pause(std::chrono::milliseconds duration) override;
  void Bell() override;
  CommandOutcome Run(const std::vector<std::string>& argv, ScreenModel& screen) override;
  [[noreturn]] void End(int status, const ScreenModel& screen) override;
};

}  // namespace console
