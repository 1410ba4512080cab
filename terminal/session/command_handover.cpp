// Handing the terminal to a command and taking it back.
#include <deque>

#include "terminal/output/sequences.h"
#include "terminal/session/session.h"
#include "terminal/session/start_failure.h"

namespace terminal {

namespace {

// How long the program waits for the terminal to say where a command left
// its cursor. Long enough for the slowest link that answers at all: what
// comes meanwhile is kept, and the answer never becomes a key.
constexpr auto kCursorReportWait = std::chrono::seconds(5);

}  // namespace

console::CommandResult Session::Run(const std::vector<std::string>& argv,
                                    const console::CommandEnvironment& environment, ScreenModel& screen) {
  // A command right after another gets the terminal as that one left it.
  if (!handedOver_) {
    ServeSignals();
    AnchorTopLeft(screen);
    Present(screen);
    // The command writes in the colours the program last set, as it would
    // on the console it was written for; after another command with nothing
    // drawn since, from where that one left the cursor.
    std::string out = CursorWithCommand(screen) ? WayOut(screen) : GiveBack(screen);
    Send(out + renderer_.CurrentColours(screen));
    port_.HandOver();
    handedOver_ = true;
  }
  const Port::CommandRun run = port_.RunCommand(argv, environment);
  if (run.ending) EndAfterCommand(*run.ending);
  if (!run.failure) {
    commandRan_ = true;
    commandCursor_ = CommandCursor::kNotAsked;
    commandClears_ = screen.Clears();
    KeepEmergencyRestore(screen);
  }
  return CommandResultOf(run.failure);
}

// Ends the program by an ending signal that came while a command ran: the
// terminal in the user's modes (whatever the command left), colours and
// cursor as the user had them, the cursor where the command left it.
[[noreturn]] void Session::EndAfterCommand(EndingSignal signal) {
  // The signal's end stands, whatever the terminal takes.
  port_.Write(WayOutInPlace());
  port_.LeaveRawMode();
  port_.EndBySignal(signal);
}

void Session::TakeTerminalBack() {
  if (!handedOver_) return;
  handedOver_ = false;
  if (const std::optional<EndingSignal> ending = port_.TakeBack()) port_.EndBySignal(*ending);
  std::string out = MenuModes();
  if (commandRan_) {
    sequences::AppendCommandResets(out, false);
    // The others wait until the program draws, so that the cursor stands
    // where the command left it until then.
    cursorResetsDue_ = true;
  }
  Send(out);
  // What the command left on the terminal is unknown, and stays until the
  // program paints again.
  if (commandRan_) renderer_.CommandWrote();
  commandRan_ = false;
  // A resize while the command had the terminal was told to its job only.
  MeasureSize();
  idlePacer_.Reset();
}

bool Session::CursorWithCommand(const ScreenModel& screen) const {
  return commandCursor_ != CommandCursor::kOnScreen && screen.Clears() == commandClears_;
}

std::string Session::TakeDueCursorResets() {
  std::string out;
  if (cursorResetsDue_) sequences::AppendCommandResets(out, true);
  cursorResetsDue_ = false;
  return out;
}

std::optional<CursorReport> Session::AskCursorPosition() {
  // The attributes' answer comes after the position's, and after every
  // answer to a query a command left unread.
  std::string ask(sequences::kAskCursorPosition);
  ask += sequences::kAskDeviceAttributes;
  Send(ask);
  input_.CursorQuerySent(port_.Now());
  return AwaitCursorReport(port_.Now() + kCursorReportWait);
}

void Session::FollowCommandCursor(ScreenModel& screen) {
  TakeTerminalBack();
  if (!CursorWithCommand(screen) || commandCursor_ != CommandCursor::kNotAsked) return;
  std::optional<CursorReport> position = AskCursorPosition();
  // Below the screen's rows on a taller terminal, the screen's cursor cannot
  // stand there: the lines follow as for a terminal that never said.
  const ScreenPlacement& placement = renderer_.Placement();
  if (position && position->row > placement.top + placement.rows) position.reset();
  // Not told where the cursor is, the program writes on from wherever it
  // stands, and no reset may move it.
  if (position) {
    Send(TakeDueCursorResets());
    const auto [row, column] = renderer_.ScreenPosition(position->row, position->column);
    screen.MoveCursor(row, column);
    commandCursor_ = CommandCursor::kOnScreen;
  } else {
    plainOutput_.Anchor(screen);
    commandCursor_ = CommandCursor::kPlain;
  }
  KeepEmergencyRestore(screen);
}

std::optional<CursorReport> Session::AwaitCursorReport(PaceClock::time_point until) {
  std::deque<InputEvent> met;
  std::optional<CursorReport> report;
  for (;;) {
    while (auto event = input_.NextEventInAnyTime(port_.Now())) {
      if (const auto* answer = std::get_if<CursorReport>(&*event)) {
        report = *answer;
      } else if (!std::holds_alternative<AttributesReport>(*event)) {
        met.push_back(std::move(*event));
      }
    }
    EndWhenHungUp();
    // A terminal that cannot be read may look readable for ever.
    if (input_.Failed() || !input_.UnansweredQuerySince() || port_.Now() >= until) break;
    // Signals noted meanwhile wait for the next poll; waking for them here
    // would only spin until the answer or the time limit.
    WaitForInput(until, false);
  }
  input_.PutBack(std::move(met));
  return report;
}

}  // namespace terminal
