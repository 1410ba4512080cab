// The terminal session: the console's backend on a port. Presentation
// through the renderer, paced key polling, the too-small wait, handing the
// terminal to commands and taking it back, and giving it back sane on every
// way out. Knows the system only through the port.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/backend.h"
#include "terminal/input/key_input.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/glyph_table.h"
#include "terminal/output/renderer.h"
#include "terminal/port.h"
#include "terminal/session/pacing.h"
#include "terminal/session/size.h"

namespace terminal {

class Session : public console::Backend {
 public:
  using CommandOutcome = console::CommandOutcome;
  using ScreenModel = console::ScreenModel;

  // Takes the terminal behind `port` over: raw mode, the cursor hidden,
  // mouse presses reported where `capabilities` allow. `characterSet`: what
  // the terminal speaks, by its iconv name.
  Session(Port& port, Capabilities capabilities, const std::string& characterSet);

  console::Polled PollKey(const ScreenModel& screen) override;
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
  // Brings the terminal up to the screen. True when the screen had changed
  // since the last presentation (or the terminal had to be drawn afresh).
  bool Present(const ScreenModel& screen);
  void KeepEmergencyRestore(const ScreenModel& screen);
  // What the terminal is set to while the menu has it: the cursor hidden,
  // mouse presses reported. Giving it back undoes both.
  std::string MenuModes() const;
  void WriteStartModes();
  std::string GiveBack(const ScreenModel& screen) const;
  // Acts on resizes, stops and continues the port noted.
  void ServeSignals();
  void MeasureSize();
  // Gives the terminal back, stops (as a shell's job, or for a stop from
  // outside), and takes it again once continued.
  void StopUntilContinued(bool asJob);
  void Resume();

  // Presents the screen unless events wait to be taken, except when frames
  // have been held back for kCatchUpFrameInterval already. True when it
  // presented a changed screen.
  bool PresentWhenCaughtUp(const ScreenModel& screen);
  bool FrameWaiting(const ScreenModel& screen) const;
  // The next key or click for the routines; answers that came too late
  // are passed over.
  std::optional<console::Polled> NextInput();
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
  // Waits, up to `until`, for the answer to the cursor query. The keys and
  // clicks met on the way stay for the polls after, in order.
  std::optional<CursorReport> AwaitCursorReport(PaceClock::time_point until);
  // No reply may be left on its way when the terminal is handed over.
  void SettleCursorQuery();
  [[noreturn]] void EndAfterCommand(int signal);
  void ShowLastScreenPlainly(const ScreenModel& screen);
  // Commands and the program's last lines start at the terminal's top-left
  // corner, so that the shell's prompt follows them, until the screen is
  // next cleared; everything else stands in the terminal's middle.
  void AnchorTopLeft(const ScreenModel& screen);

  // While the terminal is too small for the screen nothing goes on: the
  // message stays up, keys wait, and Ctrl+C ends the program.
  void WaitUntilShown(const ScreenModel& screen);
  [[noreturn]] void EndInterrupted(const ScreenModel& screen);

  Port& port_;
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
  // Since when frames have been held back for events that wait.
  std::optional<PaceClock::time_point> behindSince_;
};

}  // namespace terminal
