// Handing the terminal to a command and taking it back.
#include <algorithm>
#include <cerrno>

#include "terminal/session/terminal.h"
#include "terminal/os/command.h"
#include "terminal/os/modes.h"
#include "terminal/output/sequences.h"
#include "terminal/os/signals.h"

namespace terminal {

using console::CommandOutcome;
using console::kColumns;
using console::kRows;
namespace {

// How long the program waits for the cursor's position after a command
// before it goes on without.
constexpr auto kCursorReportWait = std::chrono::milliseconds(200);
// Before the terminal changes hands, a query still unanswered gets up to
// this long from its sending, so that its reply does not land in someone
// else's input.
constexpr auto kCursorQuerySettle = std::chrono::seconds(1);

// Ends the program by an ending signal that came while a command ran: the
// terminal in the user's modes (whatever the command left), colours and
// cursor as the user had them, the cursor where the command left it.
[[noreturn]] void EndAfterCommand(int signal, const std::string& userCursor) {
  std::string out(sequences::kNormalVideo);
  out += sequences::kResetRendition;
  out += userCursor;
  tty::WriteAll(out);
  tty::LeaveRawMode();
  tty::EndBySignal(signal);
}

}  // namespace

CommandOutcome Terminal::Run(const std::vector<std::string>& argv, ScreenModel& screen) {
  ServeSignals();
  AnchorTopLeft(screen);
  Present(screen);
  SettleCursorQuery();
  // The command writes in the colours the program last set, as it would on
  // the console it was written for.
  tty::WriteAll(GiveBack(screen) + renderer_.CurrentColours(screen));
  // Signals first: keyboard signals are on once raw mode is off.
  tty::HandOverSignals();
  tty::LeaveRawMode();
  tty::StopWithCommand(true);

  pid_t child = 0;
  int error = 0;
  if (tty::DeferredEnding() == 0) {
    error = tty::StartCommand(argv, child);
    if (error == 0) tty::AwaitCommand(child);
  }
  if (const int ending = tty::DeferredEnding(); ending != 0) EndAfterCommand(ending, renderer_.UserCursor());

  TakeTerminalBack(screen, error == 0);
  if (error == ENOMEM || error == EAGAIN) return CommandOutcome::kNoMemory;
  if (error != 0) return CommandOutcome::kCannotStart;
  return CommandOutcome::kFinished;
}

void Terminal::TakeTerminalBack(ScreenModel& screen, bool commandRan) {
  // Raw mode first, so that the terminal's answer is not echoed, and so
  // that Ctrl+C is a key again before the program's own signal handling
  // is back.
  tty::StopWithCommand(false);
  tty::EnterRawMode();
  if (const int ending = tty::TakeBackSignals(); ending != 0) tty::EndBySignal(ending);
  // A terminal that has not answered the last query yet is not asked again,
  // so that at most one answer is ever on its way.
  const bool ask = commandRan && !input_.UnansweredQuerySince();
  std::string out = MenuModes();
  // Asked before the modes a command can leave are reset, as some of the
  // resets move the cursor.
  if (ask) out += sequences::kAskCursorPosition;
  if (commandRan) {
    for (std::string_view reset : sequences::kModesCommandsLeave) out += reset;
  }
  tty::WriteAll(out);
  if (ask) {
    const auto sent = PaceClock::now();
    input_.CursorQuerySent(sent);
    if (const auto position = AwaitCursorReport(sent + kCursorReportWait)) {
      const auto [row, column] = renderer_.ScreenPosition(position->first, position->second);
      screen.MoveCursor(row, column);
    }
  }
  // What the command left on the terminal is unknown, and stays until the
  // program paints again.
  if (commandRan) renderer_.CommandWrote();
  redrawAll_ = true;
  idlePacer_.Reset();
}

std::optional<std::pair<int, int>> Terminal::AwaitCursorReport(PaceClock::time_point until) {
  for (;;) {
    auto report = input_.TakeCursorReport(PaceClock::now());
    EndWhenHungUp();
    if (report || !input_.UnansweredQuerySince() || PaceClock::now() >= until) return report;
    // Signals noted meanwhile wait for the next poll; waking for them here
    // would only spin until the answer or the time limit.
    WaitForInput(until, false);
  }
}

void Terminal::SettleCursorQuery() {
  if (const auto sent = input_.UnansweredQuerySince()) AwaitCursorReport(*sent + kCursorQuerySettle);
}

}  // namespace terminal
