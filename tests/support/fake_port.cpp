/*
 * Plays the terminal and the clock to a session from scripted events. Typing, scribbles and
 * signals wait in lists stamped with simulated time; Arrive moves those now due into the input
 * queue, the screen and the pending signals, so calls that look at input, size or signals run it
 * first. Wait jumps the clock to the next event that can wake it, while ReadByte and RunCommand
 * add their own costs. Output goes through Show, which schedules the screen's replies as typing,
 * so that they come back through ReadByte.
 */
#include "tests/support/fake_port.h"

#include <algorithm>
#include <utility>

#include "terminal/os/iconv_converter.h"
#include "terminal/os/port_terms.h"

namespace testing_support {
namespace {

template <typename Timed>
void SortByTime(std::vector<Timed>& timed) {
  // Stable, so that strings typed for the same instant are read in the order the script gave them.
  std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.at < b.at; });
}

}  // namespace

FakePort::FakePort(int rows, int columns)
    : start_(Time{} + std::chrono::hours(1)),
      now_(start_),
      size_{rows, columns},
      terminal_(std::make_unique<VtermScreen>(rows, columns)) {}

void FakePort::Type(Duration at, std::string bytes) { typing_.push_back({start_ + at, std::move(bytes)}); }

void FakePort::Signal(Duration at, terminal::SignalArrivals arrivals) {
  arrivals_.push_back({start_ + at, arrivals, std::nullopt});
}

void FakePort::Resize(Duration at, int rows, int columns) {
  terminal::SignalArrivals resize;
  resize.resize = true;
  arrivals_.push_back({start_ + at, resize, terminal::TerminalSize{rows, columns}});
}

void FakePort::HangUp(Duration at) { hungUpAt_ = start_ + at; }

void FakePort::FailReads(Duration at, std::string cause) { readsFail_ = Failure{start_ + at, std::move(cause)}; }

void FakePort::FailWrites(Duration at, std::string cause) { writesFail_ = Failure{start_ + at, std::move(cause)}; }

// Counting starts once a failure is due: the first 10,000 calls pass and the next throws.
void FakePort::CountCall() {
  // Far more than a program needs to report and end; a loop that never
  // waits would otherwise keep the simulated clock standing for ever.
  constexpr long kSpinning = 10'000;
  if (!Failed(readsFail_) && !Failed(writesFail_)) return;
  if (++callsSinceFailure > kSpinning) throw Spinning{};
}

std::string FakePort::Output() const {
  std::string out;
  for (const Written& piece : written) out += piece.bytes;
  return out;
}

void FakePort::Arrive() {
  // Sorted on each call, because the script may add events in any order and Show adds replies as
  // it goes; the loop needs the earliest in front.
  SortByTime(typing_);
  while (!typing_.empty() && typing_.front().at <= now_) {
    queue_ += typing_.front().bytes;
    typing_.erase(typing_.begin());
  }
  SortByTime(scribbles_);
  while (!scribbles_.empty() && scribbles_.front().at <= now_) {
    // Fed to the screen without an entry in `written`, so Output holds the program's bytes alone.
    terminal_->Feed(scribbles_.front().bytes);
    scribbles_.erase(scribbles_.begin());
  }
  SortByTime(arrivals_);
  while (!arrivals_.empty() && arrivals_.front().at <= now_) {
    const Arrival& arrival = arrivals_.front();
    // The terminal's resize signal goes to its foreground group: while a
    // command runs, not to the program.
    if (!arrival.size || !commandInForeground_) {
      // Merged, not counted: two resizes that come before TakeSignalArrivals are reported as one.
      due_.resize = due_.resize || arrival.arrivals.resize;
      due_.stop = due_.stop || arrival.arrivals.stop;
      due_.resume = due_.resume || arrival.arrivals.resume;
      signalDue_ = true;
    }
    if (arrival.size) {
      // The size changes even when its signal is withheld, so the next Size call reports it. The
      // old screen is destroyed here, and a reference taken from Terminal() earlier must not be
      // used afterwards.
      size_ = *arrival.size;
      terminal_ = std::make_unique<VtermScreen>(size_.rows, size_.columns);
    }
    arrivals_.erase(arrivals_.begin());
  }
}

// The earliest event that could end a wait, or none. Scribbles are left out, since output by
// others does not wake the session. With typing at 5 ms and a hang-up at 3 ms, a wait for input
// gets 3 ms.
std::optional<FakePort::Time> FakePort::NextWake(bool forInput, bool forSignals) const {
  std::optional<Time> next;
  const auto consider = [&next](Time at) { next = next ? std::min(*next, at) : at; };
  if (forInput) {
    for (const Typed& typed : typing_) consider(typed.at);
    if (hungUpAt_) consider(*hungUpAt_);
  }
  if (forSignals) {
    for (const Arrival& arrival : arrivals_) consider(arrival.at);
  }
  return next;
}

FakePort::Read FakePort::ReadByte(char& byte) {
  Arrive();
  CountCall();
  if (Failed(readsFail_)) {
    failureCause_ = readsFail_->cause;
    return Read::kFailed;
  }
  // Bytes that came before the hang-up are still handed out; the hang-up shows once the queue is
  // empty.
  if (queue_.empty()) return HungUp() ? Read::kHungUp : Read::kNothing;
  byte = queue_.front();
  queue_.erase(0, 1);
  now_ += readCost;
  return Read::kByte;
}

bool FakePort::InputWaiting() {
  Arrive();
  CountCall();
  return !queue_.empty();
}

void FakePort::DiscardInput() {
  Arrive();
  queue_.clear();
}

// Moves the clock at most once. When the deadline or a signal ends the wait, both flags set here
// can be false, and the caller learns of signals through SignalsWaiting.
FakePort::Woken FakePort::Wait(std::optional<Time> deadline, bool forInput, bool forSignals) {
  ++waits;
  Arrive();
  CountCall();
  const auto ready = [&] { return (forInput && (!queue_.empty() || HungUp())) || (forSignals && signalDue_); };
  if (!ready()) {
    std::optional<Time> wake = deadline;
    if (const auto next = NextWake(forInput, forSignals)) wake = wake ? std::min(*wake, *next) : *next;
    if (!wake || (end_ && *wake > *end_)) throw SimulationOver{};
    // A deadline already past must not turn the clock back. With a deadline at 50 ms and a key at
    // 30 ms, the clock moves to 30 ms.
    now_ = std::max(now_, *wake);
    Arrive();
  }
  Woken woken;
  woken.input = forInput && !queue_.empty();
  woken.hungUp = forInput && HungUp();
  return woken;
}

void FakePort::Show(std::string_view bytes) {
  terminal_->Feed(bytes);
  const std::string replies = terminal_->TakeReplies();
  // Replies are taken from the screen even when answerDelay is unset, and are then dropped instead
  // of turning up after a later write.
  if (!replies.empty() && answerDelay) Type(Elapsed() + *answerDelay, replies);
}

FakePort::Sent FakePort::Write(std::string_view bytes) {
  CountCall();
  if (Failed(writesFail_)) {
    failureCause_ = writesFail_->cause;
    log.emplace_back("write failed");
    return Sent::kFailed;
  }
  written.push_back({now_, std::string(bytes)});
  log.emplace_back("write");
  Show(bytes);
  return Sent::kAll;
}

terminal::TerminalSize FakePort::Size() {
  Arrive();
  return size_;
}

void FakePort::EnterRawMode() {
  raw_ = true;
  log.emplace_back("raw on");
}

void FakePort::LeaveRawMode() {
  raw_ = false;
  log.emplace_back("raw off");
}

void FakePort::EmergencyRestore() {
  if (!raw_) return;
  log.emplace_back("restore");
  // Shown directly, not through Write, so the bytes reach the screen even after writes have begun
  // to fail. Clearing raw_ makes a second call do nothing.
  Show(emergencyRestore);
  raw_ = false;
}

bool FakePort::SignalsWaiting() {
  Arrive();
  return signalDue_;
}

terminal::SignalArrivals FakePort::TakeSignalArrivals() {
  Arrive();
  signalDue_ = false;
  return std::exchange(due_, {});
}

void FakePort::HandOver() {
  raw_ = false;
  log.emplace_back("hand over");
}

std::optional<terminal::EndingSignal> FakePort::TakeBack() {
  raw_ = true;
  log.emplace_back("take back");
  return std::nullopt;
}

FakePort::CommandRun FakePort::RunCommand(const std::vector<std::string>& argv,
                                          const Environment& environment) {
  log.emplace_back("run");
  Command command;
  if (!commands.empty()) {
    command = std::move(commands.front());
    commands.pop_front();
  }
  // The system's numbers, in the port's terms as the Linux port gives them.
  if (command.error != 0) return {terminal::tty::StartFailureOf(command.error), std::nullopt};
  ran.push_back({argv, environment, now_, {}});
  Show(command.writes);
  now_ += command.takes;
  // Set only while events up to the command's end are gathered. If a command takes 5 s and a
  // resize falls 2 s into it, the size changes but the program gets no signal.
  commandInForeground_ = true;
  Arrive();
  commandInForeground_ = false;
  // Takes the whole queue, including bytes that were already waiting unread when the command
  // started.
  if (command.readsTyped) ran.back().read = std::exchange(queue_, {});
  if (command.ending == 0) return {};
  return {std::nullopt, terminal::tty::EndingSignalOf(command.ending)};
}

std::optional<std::string> FakePort::WhyNotRunnable(const std::string& path) {
  const auto found = unrunnable.find(path);
  if (found == unrunnable.end()) return std::nullopt;
  return found->second;
}

int FakePort::StatusEndedBy(terminal::EndingSignal signal) { return terminal::tty::StatusEndedBy(signal); }

void FakePort::EndProgramBySignal(terminal::EndingSignal signal) {
  log.emplace_back("end by signal");
  throw PortEnded{terminal::tty::StatusEndedBy(signal), terminal::tty::SignalNumberOf(signal), {}};
}

void FakePort::ExitProgram(int status, std::string_view note) {
  log.emplace_back("exit");
  throw PortEnded{status, 0, std::string(note)};
}

std::unique_ptr<terminal::Converter> FakePort::OpenConverter(std::string_view to, std::string_view from) {
  return terminal::tty::OpenConverter(to, from);
}

}  // namespace testing_support
