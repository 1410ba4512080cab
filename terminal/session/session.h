// The terminal session: the console's backend on a port. Presentation
// through the renderer, paced key polling, the too-small wait, handing the
// terminal to commands and taking it back, and giving it back sane on every
// way out. Knows the system only through the port.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "terminal/input/key_input.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/glyph_table.h"
#include "terminal/output/renderer.h"
#include "terminal/port.h"
#include "terminal/session/pacing.h"
#include "terminal/session/plain_output.h"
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

  console::Polled PollInput(const ScreenModel& screen) override;
  std::string WaitKey(const ScreenModel& screen) override;
  void DiscardKeys() override;
  void Pause(const ScreenModel& screen, std::chrono::milliseconds duration) override;
  void Bell() override;
  console::CommandResult Run(const std::vector<std::string>& argv,
                             const console::CommandEnvironment& environment, ScreenModel& screen) override;
  std::optional<std::string> WhyNotRunnable(const std::string& path) override {
    return port_.WhyNotRunnable(path);
  }
  void FollowCommandCursor(ScreenModel& screen) override;
  void RedrawAll() override { redrawAll_ = true; }
  bool Suspend(const ScreenModel& screen) override;
  void SetExitNote(std::string line) override { exitNote_ = std::move(line); }
  [[noreturn]] void End(int status, const ScreenModel& screen) override;

 private:
  // Brings the terminal up to the screen. True when the screen had changed
  // since the last presentation (or the terminal had to be drawn afresh).
  bool Present(const ScreenModel& screen);
  void KeepEmergencyRestore(const ScreenModel& screen);
  // The same for a screen whose cursor stands at `row`, `column`, with no
  // command's lines on the terminal.
  void KeepEmergencyRestoreAt(int row, int column);
  // What the terminal is set to while the menu has it: the cursor hidden,
  // mouse presses reported. Giving it back undoes both.
  std::string MenuModes() const;
  void WriteStartModes();
  std::string GiveBack(const ScreenModel& screen) const;
  // Giving the terminal back for good: also what any command may have left
  // that the program itself never sets.
  std::string WayOut(const ScreenModel& screen) const;
  std::string WayOutAt(int row, int column) const;  // the screen's cursor there
  // The same, leaving the cursor where it stands: where a command left it.
  std::string WayOutInPlace() const;
  // Whether a command has written since the screen was last cleared, and
  // the terminal's cursor is not where the screen's stands.
  bool CursorWithCommand(const ScreenModel& screen) const;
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

  // Raw mode, the menu's modes and the resets of what commands leave but
  // for those that move the cursor, when the terminal is with the commands.
  // Ends the program when an ending signal came meanwhile.
  void TakeTerminalBack();
  // The resets that move the cursor, when they are due since the terminal
  // was taken back; nothing else.
  std::string TakeDueCursorResets();
  // Asks where the terminal's cursor is, and waits for the answer.
  std::optional<CursorReport> AskCursorPosition();
  // Waits, up to `until`, for the answers to the cursor and attributes
  // queries; the position is the last one reported before the attributes.
  // The keys and clicks met on the way stay for the polls after, in order.
  std::optional<CursorReport> AwaitCursorReport(PaceClock::time_point until);
  [[noreturn]] void EndAfterCommand(EndingSignal signal);
  void ShowLastScreenPlainly(const ScreenModel& screen);
  // Commands and the program's last lines start at the terminal's top-left
  // corner, so that the shell's prompt follows them, until the screen is
  // next cleared; everything else stands in the terminal's middle.
  void AnchorTopLeft(const ScreenModel& screen);

  // Whether the terminal's acts come with Ctrl+L and Ctrl+Z: for the
  // routines that poll, not where a key is awaited (the line editor).
  enum class TerminalActs { kAdded, kLeftOut };
  // While the terminal is too small for the screen nothing goes on: the
  // message stays up, keys wait, and Ctrl+C ends the program. Where the
  // terminal's acts are added, they come at once: Ctrl+L draws the message
  // again, Ctrl+Z stops the program; the keys still wait.
  void WaitUntilShown(const ScreenModel& screen, TerminalActs acts);
  // The acts for the keys from the `first` waiting one on.
  void ActAtMessage(std::size_t first);
  [[noreturn]] void EndInterrupted(const ScreenModel& screen);

  // Writes through the port. False when the terminal did not take it all;
  // a terminal that can no longer be written ends the program.
  bool Send(std::string_view bytes);
  // The reading failed for good: the note for the end says why.
  console::KeyboardLost NoteKeyboardLost();
  [[noreturn]] void EndUnwritable();

  Port& port_;
  Renderer renderer_;
  bool mouseReports_;
  KeyInput input_;
  IdlePacer idlePacer_;
  TerminalSize size_;
  bool tooSmall_ = false;
  bool redrawAll_ = true;
  bool anchoredTopLeft_ = false;
  // The terminal is with the commands: handed to one and not taken back
  // since, so that the next command gets it as the last one left it.
  bool handedOver_ = false;
  bool commandRan_ = false;  // since the terminal was last taken back
  bool cursorResetsDue_ = false;
  // Where the terminal's cursor stands after a command: where the screen's
  // does; not asked yet; or never told, so that the screen is written on
  // as plain lines from wherever it stands.
  enum class CommandCursor { kOnScreen, kNotAsked, kPlain };
  CommandCursor commandCursor_ = CommandCursor::kOnScreen;
  std::uint64_t commandClears_ = 0;  // the screen's clears when it ran
  PlainOutput plainOutput_;
  std::uint64_t anchorClears_ = 0;
  std::uint64_t presentedGeneration_ = 0;
  std::string pendingOutput_;  // sent with the next presentation (the bell)
  std::string exitNote_;
  // Since when frames have been held back for events that wait.
  std::optional<PaceClock::time_point> behindSince_;
  // The Ctrl+Z keys taken out of the input so far, and those still waiting
  // (by their number in that count) whose stop came at the too-small
  // message already: when the key reaches the routine the stop is not
  // taken twice.
  std::uint64_t suspendKeysTaken_ = 0;
  std::set<std::uint64_t> stoppedFor_;
  bool stopTaken_ = false;  // for the key handed on last
};

}  // namespace terminal
