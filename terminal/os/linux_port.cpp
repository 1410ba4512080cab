#include "terminal/os/linux_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "terminal/charset/character_set.h"
#include "terminal/os/command.h"
#include "terminal/os/error_message.h"
#include "terminal/os/iconv_converter.h"
#include "terminal/os/job.h"
#include "terminal/os/modes.h"
#include "terminal/os/signals.h"

namespace terminal {
namespace {

// Ends the program with `status` after a line on standard error. That may
// be a pipe nobody reads any more: the line is then lost, and the status
// is still the program's, not SIGPIPE's.
[[noreturn]] void ExitWithNote(int status, std::string_view note) {
  std::signal(SIGPIPE, SIG_IGN);
  if (!note.empty()) tty::WriteErrorMessage(note);
  std::exit(status);
}

// Whether `descriptor` was opened for `access` (O_RDONLY or O_WRONLY), or
// for both.
bool OpenFor(int descriptor, int access) {
  const int flags = fcntl(descriptor, F_GETFL);
  return flags >= 0 && ((flags & O_ACCMODE) == access || (flags & O_ACCMODE) == O_RDWR);
}

}  // namespace

LinuxPort& LinuxPort::Open() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    ExitWithNote(2, "quorbelta: standard input and output must be a terminal");
  }
  // A terminal opened the wrong way round cannot be read or cannot be
  // written: every key would fail, or nothing would show.
  if (!OpenFor(STDIN_FILENO, O_RDONLY) || !OpenFor(STDOUT_FILENO, O_WRONLY)) {
    ExitWithNote(2, "quorbelta: standard input must be readable and standard output writable");
  }
  if (!tty::SaveUserModes()) ExitWithNote(2, "quorbelta: standard input and output must be a terminal");
  const TerminalEnvironment environment = CurrentTerminalEnvironment();
  const Verdict verdict = JudgeTerminal(
      environment, environment.term ? LookUpTerminfo(*environment.term) : std::nullopt);
  if (!verdict.capabilities) ExitWithNote(2, verdict.complaint);
  static LinuxPort port(*verdict.capabilities, LocaleCharacterSet());
  return port;
}

LinuxPort::LinuxPort(Capabilities capabilities, std::string characterSet)
    : capabilities_(capabilities), characterSet_(std::move(characterSet)) {
  tty::InstallSignalHandlers();
}

Port::Read LinuxPort::ReadByte(char& byte) {
  for (;;) {
    const ssize_t count = read(STDIN_FILENO, &byte, 1);
    if (count == 1) return Read::kByte;
    if (count >= 0 || errno == EAGAIN || errno == EWOULDBLOCK) return Read::kNothing;
    if (errno == EINTR) continue;
    // A terminal whose other side has gone (a closed pseudo-terminal).
    if (errno == EIO) return Read::kHungUp;
    failureCause_ = std::strerror(errno);
    return Read::kFailed;
  }
}

bool LinuxPort::InputWaiting() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0;
}

void LinuxPort::DiscardInput() { tcflush(STDIN_FILENO, TCIFLUSH); }

Port::Woken LinuxPort::Wait(std::optional<PaceClock::time_point> deadline, bool forInput,
                            bool forSignals) {
  pollfd watched[2] = {{forInput ? STDIN_FILENO : -1, POLLIN, 0},
                       {forSignals ? tty::SignalWakeDescriptor() : -1, POLLIN, 0}};
  timespec timeout{};
  timespec* limit = nullptr;
  if (deadline) {
    const auto left = std::max(*deadline - PaceClock::now(), PaceClock::duration::zero());
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timeout.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
    limit = &timeout;
  }
  Woken woken;
  if (ppoll(watched, 2, limit, nullptr) <= 0) return woken;
  woken.hungUp = (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  woken.input = (watched[0].revents & POLLIN) != 0;
  return woken;
}

Port::Sent LinuxPort::Write(std::string_view bytes) {
  switch (tty::WriteAll(bytes)) {
    case tty::WriteOutcome::kAll:
      return Sent::kAll;
    case tty::WriteOutcome::kCut:
      return Sent::kCut;
    case tty::WriteOutcome::kFailed:
      failureCause_ = std::strerror(errno);
      return Sent::kFailed;
  }
  return Sent::kFailed;
}

TerminalSize LinuxPort::Size() {
  winsize window{};
  TerminalSize size;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0) {
    size.rows = window.ws_row;
    size.columns = window.ws_col;
  }
  return size;
}

void LinuxPort::EnterRawMode() { tty::EnterRawMode(); }

void LinuxPort::LeaveRawMode() { tty::LeaveRawMode(); }

void LinuxPort::SetEmergencyRestore(std::string_view bytes) { tty::SetEmergencyRestore(bytes); }

void LinuxPort::EmergencyRestore() { tty::EmergencyRestore(); }

bool LinuxPort::SignalsWaiting() { return tty::SignalsWaiting(); }

SignalArrivals LinuxPort::TakeSignalArrivals() {
  const tty::SignalArrivals arrivals = tty::TakeSignalArrivals();
  return {arrivals.resize, arrivals.stop, arrivals.resume};
}

void LinuxPort::HandOver() {
  // Signals first: keyboard signals are on once raw mode is off.
  tty::HandOverSignals();
  tty::LeaveRawMode();
  tty::StopWithCommand(true);
}

int LinuxPort::TakeBack() {
  // Raw mode first, so that the terminal's answer to a query is not echoed,
  // and so that Ctrl+C is a key again before the program's own signal
  // handling is back.
  tty::StopWithCommand(false);
  tty::EnterRawMode();
  return tty::TakeBackSignals();
}

Port::CommandRun LinuxPort::RunCommand(const std::vector<std::string>& argv) {
  CommandRun run;
  if (tty::DeferredEnding() == 0) {
    pid_t child = 0;
    run.error = tty::StartCommand(argv, child);
    if (run.error == 0) tty::AwaitCommand(child);
  }
  run.ending = tty::DeferredEnding();
  return run;
}

void LinuxPort::Stop() { tty::StopProgram(); }

bool LinuxPort::JobControl() { return tty::JobControlAvailable(); }

void LinuxPort::StopAsJob() { tty::SuspendProgram(); }

void LinuxPort::EndProgramBySignal(int signal) { tty::EndBySignal(signal); }

void LinuxPort::ExitProgram(int status, std::string_view note) { ExitWithNote(status, note); }

std::unique_ptr<Converter> LinuxPort::OpenConverter(std::string_view to, std::string_view from) {
  return tty::OpenConverter(to, from);
}

}  // namespace terminal
