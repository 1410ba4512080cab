#include "terminal/session/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "terminal/charset/character_set.h"
#include "terminal/output/capabilities.h"
#include "terminal/os/modes.h"
#include "terminal/input/mouse.h"
#include "terminal/output/sequences.h"
#include "terminal/os/signals.h"

namespace terminal {

using console::kColumns;
using console::kRows;
using console::ScreenModel;
namespace {

constexpr std::string_view kCtrlC = "\x03";
// Ctrl+C at a terminal too small for the screen ends the program as shells
// report an interrupted one.
constexpr int kInterruptedStatus = 128 + SIGINT;

[[noreturn]] void TerminalGone() { tty::EndBySignal(SIGHUP); }

}  // namespace

Terminal& Terminal::Open() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0 || !tty::SaveUserModes()) {
    std::fputs("quorbelta: standard input and output must be a terminal\n", stderr);
    std::exit(2);
  }
  const TerminalEnvironment environment = CurrentTerminalEnvironment();
  const Verdict verdict = JudgeTerminal(
      environment, environment.term ? LookUpTerminfo(*environment.term) : std::nullopt);
  if (!verdict.capabilities) {
    std::fprintf(stderr, "%s\n", verdict.complaint.c_str());
    std::exit(2);
  }
  static Terminal terminal(*verdict.capabilities, LocaleCharacterSet());
  return terminal;
}

Terminal::Terminal(Capabilities capabilities, const std::string& characterSet)
    : glyphs_(GlyphTable::ForCharacterSet(characterSet)),
      renderer_(capabilities, glyphs_),
      mouseReports_(capabilities.mouseReports),
      input_(STDIN_FILENO, TextReader(characterSet)) {
  KeepEmergencyRestore(ScreenModel());
  tty::InstallSignalHandlers();
  tty::EnterRawMode();
  tty::WriteAll(MenuModes());
  MeasureSize();
}

// Presentation --------------------------------------------------------------

bool Terminal::Present(const ScreenModel& screen) {
  lastPresented_ = &screen;
  if (anchoredTopLeft_ && screen.Clears() != anchorClears_) anchoredTopLeft_ = false;
  const ScreenPlacement placement = PlaceScreen(size_.rows, size_.columns, anchoredTopLeft_);
  const bool changed = redrawAll_ || screen.Generation() != presentedGeneration_ ||
                       placement != renderer_.Placement();
  std::string out;
  out.swap(pendingOutput_);
  if (changed) {
    if (tooSmall_) {
      if (redrawAll_) out += TooSmallScreen(size_);
    } else {
      renderer_.Place(placement);
      if (redrawAll_) renderer_.Invalidate();
      out += renderer_.Frame(screen);
    }
    presentedGeneration_ = screen.Generation();
    redrawAll_ = false;
    KeepEmergencyRestore(screen);
  }
  // A frame given up half-way leaves the terminal showing something unknown.
  if (!out.empty() && !tty::WriteAll(out)) redrawAll_ = true;
  return changed;
}

std::string Terminal::MenuModes() const {
  std::string modes(sequences::kHideCursor);
  if (mouseReports_) modes += sequences::kMouseReportsOn;
  return modes;
}

std::string Terminal::GiveBack(const ScreenModel& screen) const {
  std::string out(sequences::kMouseReportsOff);
  out += renderer_.Restore(screen);
  return out;
}

void Terminal::KeepEmergencyRestore(const ScreenModel& screen) {
  // Cancel a sequence cut off mid-way and end a synchronized update, give
  // the terminal back, and leave the cursor on a fresh line below the screen
  // for the shell.
  std::string bytes(sequences::kCancel);
  bytes += GiveBack(screen);
  bytes += renderer_.BelowScreen();
  tty::SetEmergencyRestore(bytes);
}

void Terminal::MeasureSize() {
  winsize window{};
  TerminalSize size;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0) {
    size.rows = window.ws_row;
    size.columns = window.ws_col;
  }
  size_ = size;
  tooSmall_ = !HoldsScreen(size);
  // A resized terminal may have moved or dropped what it showed.
  redrawAll_ = true;
}

// Signals ---------------------------------------------------------------------

void Terminal::ServeSignals() {
  if (!tty::SignalsWaiting()) return;
  const tty::SignalArrivals arrivals = tty::TakeSignalArrivals();
  if (arrivals.stop) {
    Suspend();
    return;
  }
  if (arrivals.resume) {
    Resume();
    return;
  }
  if (arrivals.resize) MeasureSize();
}

void Terminal::Suspend() {
  SettleCursorQuery();
  tty::EmergencyRestore();
  tty::StopProgram();
  // Continued: whatever was noted meanwhile is covered by taking the
  // terminal afresh.
  tty::TakeSignalArrivals();
  Resume();
}

void Terminal::Resume() {
  tty::EnterRawMode();
  tty::WriteAll(MenuModes());
  MeasureSize();
  idlePacer_.Reset();
}

// Input -----------------------------------------------------------------------

bool Terminal::FrameWaiting(const ScreenModel& screen) const {
  return redrawAll_ || screen.Generation() != presentedGeneration_ || !pendingOutput_.empty();
}

bool Terminal::PresentWhenCaughtUp(const ScreenModel& screen) {
  if (!FrameWaiting(screen)) return false;
  const auto now = PaceClock::now();
  if (input_.KeyWaiting()) {
    if (!behindSince_) behindSince_ = now;
    if (now - *behindSince_ < kCatchUpFrameInterval) return false;
  }
  behindSince_.reset();
  return Present(screen);
}

std::optional<std::string> Terminal::NextKey() {
  if (input_.Idle()) return std::nullopt;
  std::optional<std::string> key = input_.NextKey(PaceClock::now());
  EndWhenHungUp();
  return key;
}

void Terminal::EndWhenHungUp() const {
  if (input_.HungUp()) TerminalGone();
}

void Terminal::WaitForInput(std::optional<PaceClock::time_point> deadline, bool wakeOnSignals,
                            bool wakeOnInput) {
  pollfd watched[2] = {{wakeOnInput ? STDIN_FILENO : -1, POLLIN, 0},
                       {wakeOnSignals ? tty::SignalWakeDescriptor() : -1, POLLIN, 0}};
  timespec timeout{};
  timespec* limit = nullptr;
  if (deadline) {
    const auto left = std::max(*deadline - PaceClock::now(), PaceClock::duration::zero());
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timeout.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
    limit = &timeout;
  }
  if (ppoll(watched, 2, limit, nullptr) <= 0) return;
  // A hung-up terminal reads as readable and empty for ever; that it hung
  // up shows alongside.
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) TerminalGone();
  if ((watched[0].revents & POLLIN) != 0) input_.InputArrived();
}

// The backend's operations ----------------------------------------------------

std::string Terminal::PollKey(const ScreenModel& screen) {
  ServeSignals();
  WaitUntilShown(screen);
  bool changed = PresentWhenCaughtUp(screen);
  if (auto key = NextKey()) {
    idlePacer_.Reset();
    return *key;
  }
  // What waited was no key (the start of one, or a reply).
  if (FrameWaiting(screen)) changed = Present(screen);
  std::optional<PaceClock::time_point> until;
  if (changed) {
    idlePacer_.Reset();
    until = PaceClock::now() + kFramePause;
  } else {
    until = idlePacer_.Poll(&PaceClock::now);
  }
  if (until) {
    if (const auto sequence = input_.SequenceDeadline()) until = std::min(*until, *sequence);
    WaitForInput(until);
    if (auto key = NextKey()) {
      idlePacer_.Reset();
      return *key;
    }
  }
  return {};
}

std::optional<console::Click> Terminal::TakeClick() {
  const std::optional<MouseClick> click = input_.TakeMouseClick();
  // While the screen is not shown, nothing on it can be clicked.
  if (!click || tooSmall_) return std::nullopt;
  const ScreenPlacement& placement = renderer_.Placement();
  return ClickOnScreen(*click, placement.top, placement.left);
}

std::string Terminal::WaitKey(const ScreenModel& screen) {
  for (;;) {
    ServeSignals();
    WaitUntilShown(screen);
    PresentWhenCaughtUp(screen);
    while (auto key = NextKey()) {
      if (!key->empty()) return *key;
    }
    if (FrameWaiting(screen)) {
      Present(screen);
      continue;
    }
    WaitForInput(input_.SequenceDeadline());
  }
}

void Terminal::DiscardKeys() { input_.Discard(); }

void Terminal::Pause(std::chrono::milliseconds duration) {
  const auto deadline = PaceClock::now() + duration;
  for (;;) {
    ServeSignals();
    if (lastPresented_ != nullptr) Present(*lastPresented_);
    if (PaceClock::now() >= deadline) return;
    // Keys typed meanwhile stay in the terminal.
    WaitForInput(deadline, true, false);
  }
}

void Terminal::Bell() { pendingOutput_ += sequences::kBell; }

[[noreturn]] void Terminal::End(int status, const ScreenModel& screen) {
  AnchorTopLeft(screen);
  if (tooSmall_) {
    ShowLastScreenPlainly(screen);
  } else {
    Present(screen);
  }
  SettleCursorQuery();
  tty::WriteAll(tooSmall_ ? std::string(sequences::kMouseReportsOff) : GiveBack(screen));
  tty::LeaveRawMode();
  if (!exitNote_.empty()) std::fprintf(stderr, "%s\n", exitNote_.c_str());
  std::exit(status);
}

void Terminal::AnchorTopLeft(const ScreenModel& screen) {
  anchoredTopLeft_ = true;
  anchorClears_ = screen.Clears();
}

// A terminal too small for the screen still gets the last lines, as text.
void Terminal::ShowLastScreenPlainly(const ScreenModel& screen) {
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
      line += glyphs_[screen.At(row, column).code];
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += sequences::kLineEnd;
  }
  out += renderer_.UserCursor();
  tty::WriteAll(out);
}

// Too small ------------------------------------------------------------------

void Terminal::WaitUntilShown(const ScreenModel& screen) {
  if (!tooSmall_) return;
  // Keys that were waiting before were typed at a screen that could be seen.
  const std::size_t typedBefore = input_.Decoder().KeysWaiting();
  while (tooSmall_) {
    Present(screen);
    WaitForInput(input_.SequenceDeadline());
    input_.ReadAll(PaceClock::now());
    EndWhenHungUp();
    if (input_.Decoder().Waiting(kCtrlC, typedBefore)) EndInterrupted(screen);
    // A click on the message means nothing on the screen.
    input_.DropClicks(typedBefore);
    ServeSignals();
  }
  // The keys that waited act on a screen the user has seen, however many
  // of them there are.
  Present(screen);
}

[[noreturn]] void Terminal::EndInterrupted(const ScreenModel& screen) {
  SettleCursorQuery();
  std::string out = GiveBack(screen);
  // The message goes with the program.
  out += sequences::kCursorHome;
  out += sequences::kClearScreen;
  tty::WriteAll(out);
  tty::LeaveRawMode();
  std::exit(kInterruptedStatus);
}

}  // namespace terminal
