// Handing the terminal to a command and taking it back.
#include <cerrno>
#include <deque>

#include "terminal/output/sequences.h"
#include "terminal/session/session.h"
#include "terminal/session/start_failure.h"

namespace terminal {

using console::CommandOutcome;
namespace {

// How long the program waits for the cursor's position after a command
// before it goes on without.
constexpr auto kCursorReportWait = std::chrono::milliseconds(200);
// Before the terminal changes hands, a query still unanswered gets up to
// this long from its sending, so that its reply does not land in someone
// else's input.
constexpr auto kCursorQuerySettle = std::chrono::seconds(1);

}  // namespace

console::CommandResult Session::Run(const std::vector<std::string>& argv, ScreenModel& screen) {
  ServeSignals();
  AnchorTopLeft(screen);
  Present(screen);
  SettleCursorQuery();
  // The command writes in the colours the program last set, as it would on
  // the console it was written for.
  port_.Write(GiveBack(screen) + renderer_.CurrentColours(screen));
  port_.HandOver();
  const Port::CommandRun run = port_.RunCommand(argv);
  if (run.ending != 0) EndAfterCommand(run.ending);

  TakeTerminalBack(screen, run.error == 0);
  return CommandResultOf(run.error);
}

// Ends the program by an ending signal that came while a command ran: the
// terminal in the user's modes (whatever the command left), colours and
// cursor as the user had them, the cursor where the command left it.
[[noreturn]] void Session::EndAfterCommand(int signal) {
  std::string out(sequences::kNormalVideo);
  out += sequences::kResetRendition;
  out += renderer_.UserCursor();
  port_.Write(out);
  port_.LeaveRawMode();
  port_.EndBySignal(signal);
}

void Session::TakeTerminalBack(ScreenModel& screen, bool commandRan) {
  if (const int ending = port_.TakeBack(); ending != 0) port_.EndBySignal(ending);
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
  port_.Write(out);
  if (ask) {
    const auto sent = port_.Now();
    input_.CursorQuerySent(sent);
    if (const auto position = AwaitCursorReport(sent + kCursorReportWait)) {
      const auto [row, column] = renderer_.ScreenPosition(position->row, position->column);
      screen.MoveCursor(row, column);
    }
  }
  // What the command left on the terminal is unknown, and stays until the
  // program paints again.
  if (commandRan) renderer_.CommandWrote();
  // A resize while the command had the terminal was told to its job only.
  MeasureSize();
  idlePacer_.Reset();
}

std::optional<CursorReport> Session::AwaitCursorReport(PaceClock::time_point until) {
  std::deque<InputEvent> met;
  std::optional<CursorReport> report;
  for (;;) {
    while (auto event = input_.NextEventInAnyTime(port_.Now())) {
      if (const auto* answer = std::get_if<CursorReport>(&*event)) {
        report = *answer;
        break;
      }
      met.push_back(std::move(*event));
    }
    EndWhenHungUp();
    if (report || !input_.UnansweredQuerySince() || port_.Now() >= until) break;
    // Signals noted meanwhile wait for the next poll; waking for them here
    // would only spin until the answer or the time limit.
    WaitForInput(until, false);
  }
  input_.PutBack(std::move(met));
  return report;
}

void Session::SettleCursorQuery() {
  if (const auto sent = input_.UnansweredQuerySince()) AwaitCursorReport(*sent + kCursorQuerySettle);
}

}  // namespace terminal
