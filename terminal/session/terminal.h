// The real terminal: raw mode, presentation through the renderer, paced key
// polling, handing the terminal to commands, and giving it back sane on
// every way out.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "console/backend.h"
#include "terminal/output/glyph_table.h"
#include "terminal/input/key_input.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/renderer.h"
#include "terminal/session/pacing.h"
#include "terminal/session/size.h"

namespace terminal {

class Terminal : public console::Backend {
 public:
  using CommandOutcome = console::CommandOutcome;
  using ScreenModel = console::ScreenModel;

  // Takes the terminal over. Exits with status 2 and one line on stderr when
  // standard input or output is not a terminal, or the terminal cannot show
  // the program (see JudgeTerminal).
  static Terminal& Open();

  std::string PollKey(const ScreenModel& screen) override;
  std::optional<console::Click> TakeClick() override;
  std::string WaitKey(const ScreenModel& screen) override;
  void DiscardKeys() override;
  void Pause(std::chrono::milliseconds duration) override;
  void Bell() override;
  CommandOutcome Run(const std::vector<std::string>& argv, ScreenModel& screen) override;
  void RedrawAll() override { redrawAll_ = true; }
  bool Suspend() override;
  void SetExitNote(std::string line) override { exitNote_ = std::move(line); }
  [[noreturn]] void End(int status, const ScreenModel& screen) override;

 private:
  // `characterSet`: what the terminal speaks, by its iconv name.
  Terminal(Capabilities capabilities, const std::string& characterSet);

  // Brings the terminal up to the screen. True when the screen had changed
  // since the last presentation (or the terminal had to be drawn afresh).
  bool Present(const ScreenModel& screen);
  void KeepEmergencyRestore(const ScreenModel& screen);
  // What the terminal is set to while the menu has it: the cursor hidden,
  // mouse presses reported. Giving it back undoes both.
  std::string MenuModes() const;
  std::string GiveBack(const ScreenModel& screen) const;
  // Acts on resizes, stops and continues noted by the signal handlers.
  void ServeSignals();
  void MeasureSize();
  // Gives the terminal back, stops, and takes it again once continued.
  void StopUntilContinued(void (*stop)());
  void Resume();

  // Presents the screen unless keys wait to be taken, except when frames
  // have been held back for kCatchUpFrameInterval already. True when it presented
  // a changed screen.
  bool PresentWhenCaughtUp(const ScreenModel& screen);
  bool FrameWaiting(const ScreenModel& screen) const;
  std::optional<std::string> NextKey();
  void EndWhenHungUp() const;
  // Waits until input or (when `wakeOnSignals`) a signal comes, or until
  // `deadline` (none: no limit). Ends the program when the terminal has hung
  // up. Input is only noted; it stays in the terminal until a key is taken.
  void WaitForInput(std::optional<PaceClock::time_point> deadline, bool wakeOnSignals = true,
                    bool wakeOnInput = true);

  // Raw mode and a hidden cursor again after a command; when it ran, the
  // screen's cursor goes where the command left the terminal's. Ends the
  // program when an ending signal came while the command ran.
  void TakeTerminalBack(ScreenModel& screen, bool commandRan);
  // Waits, up to `until`, for the answer to the cursor query.
  std::optional<std::pair<int, int>> AwaitCursorReport(PaceClock::time_point until);
  // No reply may be left on its way when the terminal is handed over.
  void SettleCursorQuery();
  void ShowLastScreenPlainly(const ScreenModel& screen);
  // Commands and the program's last lines start at the terminal's top-left
  // corner, so that the shell's prompt follows them, until the screen is
  // next cleared; everything else stands in the terminal's middle.
  void AnchorTopLeft(const ScreenModel& screen);

  // While the terminal is too small for the screen nothing goes on: the
  // message stays up, keys wait, and Ctrl+C ends the program.
  void WaitUntilShown(const ScreenModel& screen);
  [[noreturn]] void EndInterrupted(const ScreenModel& screen);

  GlyphTable glyphs_;
  Renderer renderer_;
  bool mouseReports_;
  KeyInput input_;
  IdlePacer idlePacer_;
  TerminalSize size_;
  bool tooSmall_ = false;
  bool redrawAll_ = true;
  bool anchoredTopLeft_ = false;
  std::uint64_t anchorClears_ = 0;
  std::uint64_t presentedGeneration_ = 0;
  const ScreenModel* lastPresented_ = nullptr;  // for Pause, which is given none
  std::string pendingOutput_;  // sent with the next presentation (the bell)
  std::string exitNote_;
  // Since when frames have been held back for keys that wait.
  std::optional<PaceClock::time_point> behindSince_;
};

}  // namespace terminal
