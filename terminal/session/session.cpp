#include "terminal/session/session.h"

#include <algorithm>

#include "console/failure.h"
#include "console/keys.h"
#include "terminal/input/mouse.h"
#include "terminal/output/sequences.h"

namespace terminal {

using console::kColumns;
using console::kRows;
using console::ScreenModel;
namespace {

constexpr std::string_view kCtrlC = "\x03";
constexpr EndingSignal kHangUp{EndingSignal::Kind::kHangUp};

// What a command may leave that the program never sets, undone on every
// way out.
std::string CharacterSetsAndFocusReset() {
  std::string out;
  for (std::string_view reset : sequences::kCharacterSetsAndFocus) out += reset;
  return out;
}

ConverterOpener ConvertersOf(Port& port) {
  return [&port](std::string_view to, std::string_view from) { return port.OpenConverter(to, from); };
}

}  // namespace

Session::Session(Port& port, Capabilities capabilities, const std::string& characterSet)
    : port_(port),
      renderer_(capabilities, GlyphTable::ForCharacterSet(characterSet, ConvertersOf(port))),
      mouseReports_(capabilities.mouseReports),
      input_(port, TextReader(characterSet, ConvertersOf(port))) {
  // The screen starts cleared, its cursor in the top-left corner.
  KeepEmergencyRestoreAt(1, 1);
  port_.EnterRawMode();
  WriteStartModes();
  MeasureSize();
}

// Presentation --------------------------------------------------------------

bool Session::Present(const ScreenModel& screen) {
  if (anchoredTopLeft_ && screen.Clears() != anchorClears_) anchoredTopLeft_ = false;
  const ScreenPlacement placement = PlaceScreen(size_.rows, size_.columns, anchoredTopLeft_);
  const bool changed = redrawAll_ || screen.Generation() != presentedGeneration_ ||
                       placement != renderer_.Placement();
  std::string out;
  out.swap(pendingOutput_);
  // Plain lines until the screen is cleared.
  if (!CursorWithCommand(screen)) commandCursor_ = CommandCursor::kOnScreen;
  if (changed) {
    if (commandCursor_ == CommandCursor::kPlain) {
      out += plainOutput_.Follow(screen, renderer_.Glyphs());
    } else if (tooSmall_) {
      if (redrawAll_) {
        out += TakeDueCursorResets();
        out += TooSmallScreen(size_);
        renderer_.CoveredWhole();
      }
    } else {
      renderer_.Place(placement);
      if (redrawAll_) renderer_.ContentsUnknown();
      const std::string frame = renderer_.Frame(screen);
      if (!frame.empty()) out += TakeDueCursorResets();
      out += frame;
    }
    presentedGeneration_ = screen.Generation();
    redrawAll_ = false;
    KeepEmergencyRestore(screen);
  }
  // A frame given up half-way leaves the terminal showing something unknown.
  if (!out.empty() && !Send(out)) redrawAll_ = true;
  return changed;
}

// Lines wrap, as the renderer counts on; the cursor is hidden by the whole
// frame that follows.
void Session::WriteStartModes() {
  std::string modes(sequences::kAutowrapOn);
  if (mouseReports_) modes += sequences::kMouseReportsOn;
  Send(modes);
}

std::string Session::MenuModes() const {
  std::string modes(sequences::kHideCursor);
  if (mouseReports_) modes += sequences::kMouseReportsOn;
  return modes;
}

std::string Session::GiveBack(const ScreenModel& screen) const {
  std::string out(sequences::kMouseReportsOff);
  out += renderer_.Restore(screen);
  return out;
}

std::string Session::WayOut(const ScreenModel& screen) const {
  if (CursorWithCommand(screen)) {
    return std::string(sequences::kMouseReportsOff) + WayOutInPlace();
  }
  return WayOutAt(screen.CursorRow(), screen.CursorColumn());
}

std::string Session::WayOutAt(int row, int column) const {
  std::string out(sequences::kMouseReportsOff);
  out += CharacterSetsAndFocusReset();
  out += renderer_.Restore(row, column);
  return out;
}

std::string Session::WayOutInPlace() const {
  // A frame cut short may have left an update open.
  std::string out(sequences::kEndUpdate);
  out += CharacterSetsAndFocusReset();
  out += sequences::kNormalVideo;
  out += sequences::kResetRendition;
  out += renderer_.UserCursor();
  return out;
}

// Cancel a sequence cut off mid-way and end a synchronized update, give the
// terminal back, and leave the cursor on a fresh line below the screen for
// the shell; or where a command left it, below its lines.
void Session::KeepEmergencyRestore(const ScreenModel& screen) {
  if (!CursorWithCommand(screen)) {
    KeepEmergencyRestoreAt(screen.CursorRow(), screen.CursorColumn());
    return;
  }
  std::string bytes(sequences::kCancel);
  bytes += WayOut(screen);
  port_.SetEmergencyRestore(bytes);
}

void Session::KeepEmergencyRestoreAt(int row, int column) {
  std::string bytes(sequences::kCancel);
  bytes += WayOutAt(row, column);
  bytes += renderer_.BelowScreen();
  port_.SetEmergencyRestore(bytes);
}

void Session::MeasureSize() {
  const TerminalSize measured = port_.Size();
  // A resized terminal may have moved or dropped what it showed, what a
  // command wrote too.
  if (measured.rows != size_.rows || measured.columns != size_.columns) renderer_.CoveredWhole();
  size_ = measured;
  tooSmall_ = !HoldsScreen(size_);
  redrawAll_ = true;
}

// Signals ---------------------------------------------------------------------

void Session::ServeSignals() {
  if (!port_.SignalsWaiting()) return;
  const SignalArrivals arrivals = port_.TakeSignalArrivals();
  if (arrivals.stop) {
    StopUntilContinued(false);
    return;
  }
  if (arrivals.resume) {
    Resume();
    return;
  }
  if (arrivals.resize) MeasureSize();
}

bool Session::Suspend(const ScreenModel& screen) {
  // Typed at the too-small message, the key stopped the program there.
  if (std::exchange(stopTaken_, false)) return true;
  if (!port_.JobControl()) return false;
  TakeTerminalBack();
  // What waited to be shown is shown first, as before a command.
  Present(screen);
  StopUntilContinued(true);
  return true;
}

void Session::StopUntilContinued(bool asJob) {
  port_.EmergencyRestore();
  if (asJob) {
    port_.StopAsJob();
  } else {
    port_.Stop();
  }
  // Continued: whatever was noted meanwhile is covered by taking the
  // terminal afresh.
  port_.TakeSignalArrivals();
  Resume();
}

void Session::Resume() {
  port_.EnterRawMode();
  WriteStartModes();
  MeasureSize();
  idlePacer_.Reset();
}

// Input -----------------------------------------------------------------------

bool Session::FrameWaiting(const ScreenModel& screen) const {
  return redrawAll_ || screen.Generation() != presentedGeneration_ || !pendingOutput_.empty();
}

bool Session::PresentWhenCaughtUp(const ScreenModel& screen) {
  if (!FrameWaiting(screen)) return false;
  const auto now = port_.Now();
  if (input_.EventWaiting()) {
    if (!behindSince_) behindSince_ = now;
    if (now - *behindSince_ < kCatchUpFrameInterval) return false;
  }
  behindSince_.reset();
  return Present(screen);
}

std::optional<console::Polled> Session::NextInput() {
  while (!input_.Idle()) {
    std::optional<InputEvent> event = input_.NextEvent(port_.Now());
    EndWhenHungUp();
    if (!event) break;
    if (auto* key = std::get_if<std::string>(&*event)) {
      if (*key == console::keys::kSuspend) {
        stopTaken_ = stoppedFor_.erase(++suspendKeysTaken_) > 0;
      }
      return std::optional<console::Polled>(std::in_place, std::move(*key));
    }
    if (const auto* click = std::get_if<console::Click>(&*event)) {
      // While the screen is not shown, nothing on it can be clicked: no
      // key, and no click either.
      if (tooSmall_) return std::optional<console::Polled>(std::in_place);
      const ScreenPlacement& placement = renderer_.Placement();
      return std::optional<console::Polled>(std::in_place, ClickOnScreen(*click, placement.top, placement.left));
    }
  }
  // The keys decoded before a read failed still come first.
  if (input_.Failed()) return std::optional<console::Polled>(std::in_place, NoteKeyboardLost());
  return std::nullopt;
}

console::KeyboardLost Session::NoteKeyboardLost() {
  // A failure reported before it says more.
  if (exitNote_.empty()) exitNote_ = "quorbelta: the terminal cannot be read: " + port_.FailureCause();
  return {};
}

bool Session::Send(std::string_view bytes) {
  switch (port_.Write(bytes)) {
    case Port::Sent::kAll:
      return true;
    case Port::Sent::kCut:
      return false;
    case Port::Sent::kFailed:
      EndUnwritable();
  }
  return false;
}

// Nothing can be shown any more, the failure report neither: what happened
// goes to standard error.
[[noreturn]] void Session::EndUnwritable() {
  port_.LeaveRawMode();
  port_.Exit(console::kFailureExitStatus,
             "quorbelta: the terminal cannot be written: " + port_.FailureCause());
}

void Session::EndWhenHungUp() const {
  if (input_.HungUp()) port_.EndBySignal(kHangUp);
}

void Session::WaitForInput(std::optional<PaceClock::time_point> deadline, bool wakeOnSignals,
                           bool wakeOnInput) {
  const Port::Woken woken = port_.Wait(deadline, wakeOnInput, wakeOnSignals);
  // A hung-up terminal reads as readable and empty for ever; that it hung
  // up shows alongside.
  if (woken.hungUp) port_.EndBySignal(kHangUp);
  if (woken.input) input_.InputArrived();
}

// The backend's operations ----------------------------------------------------

console::Polled Session::PollInput(const ScreenModel& screen) {
  stopTaken_ = false;
  TakeTerminalBack();
  ServeSignals();
  WaitUntilShown(screen, TerminalActs::kAdded);
  bool changed = PresentWhenCaughtUp(screen);
  if (auto input = NextInput()) {
    idlePacer_.Reset();
    return std::move(*input);
  }
  // What waited was no key (the start of one, or a reply).
  if (FrameWaiting(screen)) changed = Present(screen);
  std::optional<PaceClock::time_point> until;
  if (changed) {
    idlePacer_.Reset();
    until = port_.Now() + kFramePause;
  } else {
    until = idlePacer_.Poll([this] { return port_.Now(); });
  }
  if (until) {
    if (const auto sequence = input_.SequenceDeadline()) until = std::min(*until, *sequence);
    WaitForInput(until);
    if (auto input = NextInput()) {
      idlePacer_.Reset();
      return std::move(*input);
    }
  }
  return {};
}

std::string Session::WaitKey(const ScreenModel& screen) {
  stopTaken_ = false;
  TakeTerminalBack();
  for (;;) {
    ServeSignals();
    WaitUntilShown(screen, TerminalActs::kLeftOut);
    PresentWhenCaughtUp(screen);
    while (auto input = NextInput()) {
      if (auto* key = std::get_if<std::string>(&*input)) return std::move(*key);
      if (std::holds_alternative<console::KeyboardLost>(*input)) return {};
    }
    if (FrameWaiting(screen)) {
      Present(screen);
      continue;
    }
    WaitForInput(input_.SequenceDeadline());
  }
}

void Session::DiscardKeys() {
  TakeTerminalBack();
  input_.Discard();
  stoppedFor_.clear();
}

void Session::Pause(const ScreenModel& screen, std::chrono::milliseconds duration) {
  TakeTerminalBack();
  const auto deadline = port_.Now() + duration;
  for (;;) {
    ServeSignals();
    Present(screen);
    if (port_.Now() >= deadline) return;
    WaitForInput(deadline, true, false);
  }
}

void Session::Bell() { pendingOutput_ += sequences::kBell; }

[[noreturn]] void Session::End(int status, const ScreenModel& screen) {
  TakeTerminalBack();
  AnchorTopLeft(screen);
  if (tooSmall_) {
    ShowLastScreenPlainly(screen);
    Send(std::string(sequences::kMouseReportsOff) + CharacterSetsAndFocusReset());
  } else {
    Present(screen);
    // What a command left that moves the cursor is undone only where the
    // cursor can be put back.
    if (cursorResetsDue_ && CursorWithCommand(screen) && commandCursor_ == CommandCursor::kNotAsked) {
      if (const auto position = AskCursorPosition()) {
        std::string out = TakeDueCursorResets();
        sequences::AppendCursorPosition(out, position->row, position->column);
        Send(out);
      }
    }
    Send(WayOut(screen));
  }
  port_.LeaveRawMode();
  port_.Exit(status, exitNote_);
}

void Session::AnchorTopLeft(const ScreenModel& screen) {
  anchoredTopLeft_ = true;
  anchorClears_ = screen.Clears();
}

// A terminal too small for the screen still gets the last lines, as text.
void Session::ShowLastScreenPlainly(const ScreenModel& screen) {
  int lastRow = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (screen.At(row, column).code != ' ') lastRow = row;
    }
  }
  std::string out = pendingOutput_;
  out += sequences::kResetRendition;
  out += sequences::kCursorHome;
  out += sequences::kClearScreen;
  pendingOutput_.clear();
  for (int row = 1; row <= lastRow; ++row) {
    std::string line;
    for (int column = 1; column <= kColumns; ++column) {
      line += renderer_.Glyphs()[screen.At(row, column).code];
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += sequences::kLineEnd;
  }
  out += renderer_.UserCursor();
  Send(out);
}

// Too small ------------------------------------------------------------------

void Session::WaitUntilShown(const ScreenModel& screen, TerminalActs acts) {
  if (!tooSmall_) return;
  // Keys that were waiting before were typed at a screen that could be seen.
  const std::size_t typedBefore = input_.EventsWaiting();
  while (tooSmall_ && !input_.Failed()) {
    Present(screen);
    const std::size_t seen = input_.EventsWaiting();
    WaitForInput(input_.SequenceDeadline());
    input_.ReadAll(port_.Now());
    EndWhenHungUp();
    if (input_.Waiting(kCtrlC, typedBefore)) EndInterrupted(screen);
    if (acts == TerminalActs::kAdded) ActAtMessage(seen);
    // A click on the message means nothing on the screen.
    input_.DropClicks(typedBefore);
    ServeSignals();
  }
  // The keys that waited act on a screen the user has seen, however many
  // of them there are.
  Present(screen);
}

void Session::ActAtMessage(std::size_t first) {
  if (input_.Count(console::keys::kRedraw, first) > 0) redrawAll_ = true;
  const std::size_t stops = input_.Count(console::keys::kSuspend, first);
  if (stops == 0 || !port_.JobControl()) return;
  // These are the last of the Ctrl+Z keys waiting.
  const std::size_t waiting = input_.Count(console::keys::kSuspend, 0);
  for (std::size_t number = waiting - stops + 1; number <= waiting; ++number) {
    stoppedFor_.insert(suspendKeysTaken_ + number);
  }
  StopUntilContinued(true);
}

[[noreturn]] void Session::EndInterrupted(const ScreenModel& screen) {
  std::string out = WayOut(screen);
  // The message goes with the program.
  out += sequences::kCursorHome;
  out += sequences::kClearScreen;
  Send(out);
  port_.LeaveRawMode();
  // Ctrl+C at a terminal too small for the screen ends the program as
  // shells report an interrupted one.
  port_.Exit(port_.StatusEndedBy({EndingSignal::Kind::kInterrupt}), {});
}

}  // namespace terminal
