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
#include <system_error>

#include "terminal/os/command.h"
#include "terminal/os/environment.h"
#include "terminal/os/error_message.h"
#include "terminal/os/iconv_converter.h"
#include "terminal/os/job.h"
#include "terminal/os/locale.h"
#include "terminal/os/modes.h"
#include "terminal/os/port_terms.h"
#include "terminal/os/signals.h"
#include "terminal/os/system_calls.h"
#include "terminal/os/terminfo.h"

namespace terminal::tty {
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

// The ending signal `signal` names, if any (0: none).
std::optional<EndingSignal> EndingBy(int signal) {
  if (signal == 0) return std::nullopt;
  return tty::EndingSignalOf(signal);
}

}  // namespace

LinuxPort& LinuxPort::Open() {
  TerminalFacts facts;
  facts.terminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
  // A terminal opened the wrong way round cannot be read or cannot be
  // written: every key would fail, or nothing would show.
  facts.openTheRightWay =
      facts.terminal && OpenFor(STDIN_FILENO, O_RDONLY) && OpenFor(STDOUT_FILENO, O_WRONLY);
  if (facts.openTheRightWay) facts.terminal = tty::SaveUserModes();
  if (facts.terminal && facts.openTheRightWay) {
    facts.environment = tty::CurrentTerminalEnvironment();
    if (facts.environment.term) {
      tty::TerminfoLookUp lookUp = tty::LookUpTerminfo(*facts.environment.term);
      facts.entry = std::move(lookUp.entry);
      facts.entryUnreadable = std::move(lookUp.unreadable);
    }
    facts.characterSet = tty::LocaleCharacterSet();
  }
  static LinuxPort port(std::move(facts));
  return port;
}

LinuxPort::LinuxPort(TerminalFacts facts)
    : facts_(std::move(facts)),
      jobs_(tty::StopSignalIgnored()) {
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
  if (tty::PollWithSignals(watched, 2, limit, nullptr) <= 0) return woken;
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
  // When the terminal does not tell its size, the defaults of `TerminalSize` stand.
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

SignalArrivals LinuxPort::TakeSignalArrivals() { return tty::TakeSignalArrivals(); }

void LinuxPort::HandOver() {
  // Signals first: keyboard signals are on once raw mode is off.
  tty::HandOverSignals();
  tty::LeaveRawMode();
  tty::StopWithCommand(true);
}

std::optional<EndingSignal> LinuxPort::TakeBack() {
  // Raw mode first, so that the terminal's answer to a query is not echoed,
  // and so that Ctrl+C is a key again before the program's own signal
  // handling is back.
  tty::StopWithCommand(false);
  tty::EnterRawMode();
  return EndingBy(tty::TakeBackSignals());
}

Port::CommandRun LinuxPort::RunCommand(const std::vector<std::string>& argv,
                                       const Environment& environment) {
  CommandRun run;
  if (tty::DeferredEnding() == 0) {
    pid_t child = 0;
    const int error = tty::StartCommand(argv, tty::EnvironmentWith(environment), jobs_, child);
    if (error == 0) {
      tty::AwaitCommand(child, jobs_);
    } else {
      run.failure = tty::StartFailureOf(error);
    }
  }
  run.ending = EndingBy(tty::DeferredEnding());
  return run;
}

std::optional<std::string> LinuxPort::WhyNotRunnable(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::strerror(EISDIR);
  if (access(path.c_str(), X_OK) != 0) return std::strerror(errno);
  return std::nullopt;
}

std::filesystem::path LinuxPort::ProgramDirectory() {
  return tty::ExecutablePath().parent_path();
}

void LinuxPort::Stop() { tty::StopProgram(); }

bool LinuxPort::JobControl() { return jobs_.JobControlAvailable(); }

void LinuxPort::StopAsJob() { jobs_.SuspendProgram(); }

int LinuxPort::StatusEndedBy(EndingSignal signal) { return tty::StatusEndedBy(signal); }

void LinuxPort::EndProgramBySignal(EndingSignal signal) { tty::EndBySignal(tty::SignalNumberOf(signal)); }

void LinuxPort::ExitProgram(int status, std::string_view note) { ExitWithNote(status, note); }

std::unique_ptr<Converter> LinuxPort::OpenConverter(std::string_view to, std::string_view from) {
  return tty::OpenConverter(to, from);
}

}  // namespace terminal::tty
