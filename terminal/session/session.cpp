#include "terminal/session/session.h"

#include <algorithm>
#include <csignal>

#include "console/keys.h"
#include "terminal/input/mouse.h"
#include "terminal/output/sequences.h"

namespace terminal {

using console::kColumns;
using console::kRows;
using console::ScreenModel;
namespace {

constexpr std::string_view kCtrlC = "\x03";
// Ctrl+C at a terminal too small for the screen ends the program as shells
// report an interrupted one.
constexpr int kInterruptedStatus = 128 + SIGINT;

ConverterOpener ConvertersOf(Port& port) {
  return [&port](std::string_view to, std::string_view from) { return port.OpenConverter(to, from); };
}

}  // namespace

Session::Session(Port& port, Capabilities capabilities, const std::string& characterSet)
    : port_(port),
      renderer_(capabilities, GlyphTable::ForCharacterSet(characterSet, ConvertersOf(port))),
      mouseReports_(capabilities.mouseReports),
      input_(port, TextReader(characterSet, ConvertersOf(port))) {
  KeepEmergencyRestore(ScreenModel());
  port_.EnterRawMode();
  WriteStartModes();
  MeasureSize();
}

// Presentation --------------------------------------------------------------

bool Session::Present(const ScreenModel& screen) {
  lastPresented_ = &screen;
  if (anchoredTopLeft_ && screen.Clears() != anchorClears_) anchoredTopLeft_ = false;
  const ScreenPlacement placement = PlaceScreen(size_.rows, size_.columns, anchoredTopLeft_);
  const bool changed = redrawAll_ || screen.Generation() != presentedGeneration_ ||
                       placement != renderer_.Placement();
  std::string out;
  out.swap(pendingOutput_);
  if (changed) {
    if (tooSmall_) {
      if (redrawAll_) {
        out += TooSmallScreen(size_);
        renderer_.CoveredWhole();
      }
    } else {
      renderer_.Place(placement);
      if (redrawAll_) renderer_.ContentsUnknown();
      out += renderer_.Frame(screen);
    }
    presentedGeneration_ = screen.Generation();
    redrawAll_ = false;
    KeepEmergencyRestore(screen);
  }
  // A frame given up half-way leaves the terminal showing something unknown.
  if (!out.empty() && !port_.Write(out)) redrawAll_ = true;
  return changed;
}

// Lines wrap, as the renderer counts on; the cursor is hidden by the whole
// frame that follows.
void Session::WriteStartModes() {
  std::string modes(sequences::kAutowrapOn);
  if (mouseReports_) modes += sequences::kMouseReportsOn;
  port_.Write(modes);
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

void Session::KeepEmergencyRestore(const ScreenModel& screen) {
  // Cancel a sequence cut off mid-way and end a synchronized update, give
  // the terminal back, and leave the cursor on a fresh line below the screen
  // for the shell.
  std::string bytes(sequences::kCancel);
  bytes += GiveBack(screen);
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

bool Session::Suspend() {
  if (!port_.JobControl()) return false;
  // What waited to be shown is shown first, as before a command.
  if (lastPresented_ != nullptr) Present(*lastPresented_);
  StopUntilContinued(true);
  return true;
}

void Session::StopUntilContinued(bool asJob) {
  SettleCursorQuery();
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
    if (!event) return std::nullopt;
    if (auto* stroke = std::get_if<KeyStroke>(&*event)) {
      return std::optional<console::Polled>(std::in_place, std::move(stroke->key));
    }
    if (const auto* click = std::get_if<MouseClick>(&*event)) {
      // While the screen is not shown, nothing on it can be clicked.
      const ScreenPlacement& placement = renderer_.Placement();
      const std::optional<console::Click> onScreen =
          tooSmall_ ? std::nullopt : ClickOnScreen(*click, placement.top, placement.left);
      if (onScreen) return std::optional<console::Polled>(std::in_place, *onScreen);
      // A click off the screen: no key, and no click either.
      return std::optional<console::Polled>(std::in_place);
    }
  }
  return std::nullopt;
}

void Session::EndWhenHungUp() const {
  if (input_.HungUp()) port_.EndBySignal(SIGHUP);
}

void Session::WaitForInput(std::optional<PaceClock::time_point> deadline, bool wakeOnSignals,
                           bool wakeOnInput) {
  const Port::Woken woken = port_.Wait(deadline, wakeOnInput, wakeOnSignals);
  // A hung-up terminal reads as readable and empty for ever; that it hung
  // up shows alongside.
  if (woken.hungUp) port_.EndBySignal(SIGHUP);
  if (woken.input) input_.InputArrived();
}

// The backend's operations ----------------------------------------------------

console::Polled Session::PollKey(const ScreenModel& screen) {
  ServeSignals();
  WaitUntilShown(screen);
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
  for (;;) {
    ServeSignals();
    WaitUntilShown(screen);
    PresentWhenCaughtUp(screen);
    while (auto input = NextInput()) {
      if (auto* key = std::get_if<std::string>(&*input)) return std::move(*key);
    }
    if (FrameWaiting(screen)) {
      Present(screen);
      continue;
    }
    WaitForInput(input_.SequenceDeadline());
  }
}

void Session::DiscardKeys() { input_.Discard(); }

void Session::Pause(std::chrono::milliseconds duration) {
  const auto deadline = port_.Now() + duration;
  for (;;) {
    ServeSignals();
    if (lastPresented_ != nullptr) Present(*lastPresented_);
    if (port_.Now() >= deadline) return;
    WaitForInput(deadline, true, false);
  }
}

void Session::Bell() { pendingOutput_ += sequences::kBell; }

[[noreturn]] void Session::End(int status, const ScreenModel& screen) {
  AnchorTopLeft(screen);
  if (tooSmall_) {
    ShowLastScreenPlainly(screen);
  } else {
    Present(screen);
  }
  SettleCursorQuery();
  port_.Write(tooSmall_ ? std::string(sequences::kMouseReportsOff) : GiveBack(screen));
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
  port_.Write(out);
}

// Too small ------------------------------------------------------------------

void Session::WaitUntilShown(const ScreenModel& screen) {
  if (!tooSmall_) return;
  // Keys that were waiting before were typed at a screen that could be seen.
  const std::size_t typedBefore = input_.Decoder().EventsWaiting();
  while (tooSmall_) {
    Present(screen);
    WaitForInput(input_.SequenceDeadline());
    input_.ReadAll(port_.Now());
    EndWhenHungUp();
    if (input_.Decoder().Waiting(kCtrlC, typedBefore)) EndInterrupted(screen);
    // Ctrl+Z at the message suspends, where a shell can bring the program
    // back; elsewhere it waits for the screen like any other key.
    if (port_.JobControl() && input_.DropKey(console::keys::kSuspend, typedBefore)) {
      StopUntilContinued(true);
    }
    // A click on the message means nothing on the screen.
    input_.DropClicks(typedBefore);
    ServeSignals();
  }
  // The keys that waited act on a screen the user has seen, however many
  // of them there are.
  Present(screen);
}

[[noreturn]] void Session::EndInterrupted(const ScreenModel& screen) {
  SettleCursorQuery();
  std::string out = GiveBack(screen);
  // The message goes with the program.
  out += sequences::kCursorHome;
  out += sequences::kClearScreen;
  port_.Write(out);
  port_.LeaveRawMode();
  port_.Exit(kInterruptedStatus, {});
}

}  // namespace terminal
