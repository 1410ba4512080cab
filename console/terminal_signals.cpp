/*
 * Sorts signals into those that are noted and those that end the program. Note sets a flag and
 * writes a byte to a pipe, so that a poll on the read end wakes; TakeSignalArrivals empties the
 * pipe and then collects the flags. Ending signals and faults go to EndBySignal, which restores
 * the terminal first. InstallSignalHandlers has to run before the pipe works, and HandOverSignals
 * and TakeBackSignals go around a command.
 */
#include "console/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>

#include "console/terminal_modes.h"

namespace console::tty {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::atomic<bool> resizeArrived{false};
std::atomic<bool> stopArrived{false};
std::atomic<bool> resumeArrived{false};
std::atomic<bool> anyArrived{false};
// A handler that needed a lock could wait forever on the code it interrupted.
static_assert(std::atomic<bool>::is_always_lock_free);

int wakePipe[2] = {-1, -1};
std::terminate_handler previousTerminate = nullptr;

void Note(int signal) {
  // The interrupted code may be about to read errno, which write can change.
  const int savedErrno = errno;
  switch (signal) {
    case SIGWINCH: resizeArrived = true; break;
    case SIGTSTP: stopArrived = true; break;
    case SIGCONT: resumeArrived = true; break;
    default: break;
  }
  anyArrived = true;
  const char byte = 0;
  // The pipe does not block: when it is full the byte is dropped, and the bytes already in it keep
  // the descriptor readable.
  [[maybe_unused]] const ssize_t ignored = write(wakePipe[1], &byte, 1);
  errno = savedErrno;
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  // Holds back other signals while a handler runs, so a SIGHUP cannot cut into the restore a
  // SIGTERM began.
  sigfillset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Aborting raises SIGABRT, whose handler restores again, so EmergencyRestore must bear repeated
// calls.
void OnTerminate() {
  EmergencyRestore();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void OnExit() { EmergencyRestore(); }

void PrepareAlternateStack() {
  // A stack overflow must still reach the restore.
  static char stack[64 * 1024];
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = sizeof stack;
  sigaltstack(&alternate, nullptr);
}

void OnEndingSignal(int signal) { EndBySignal(signal); }

}  // namespace

// Restores the terminal, then lets the signal do what it would have done,
// so the exit status tells the signal.
void EndBySignal(int signal) {
  EmergencyRestore();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  // A signal is blocked during its own handler; without this, raise would only leave it pending.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // Reached only if the signal did not end the process; SIGTERM, 15, then gives status 143.
  _exit(128 + signal);
}

void InstallSignalHandlers() {
  if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    // Writes and reads on -1 just fail; the flags still record arrivals, but no poll is woken.
    wakePipe[0] = wakePipe[1] = -1;
  }
  PrepareAlternateStack();
  for (int signal : kEndingSignals) Handle(signal, OnEndingSignal, 0);
  for (int signal : kFaultSignals) Handle(signal, OnEndingSignal, SA_ONSTACK);
  Handle(SIGWINCH, Note, SA_RESTART);
  Handle(SIGTSTP, Note, SA_RESTART);
  Handle(SIGCONT, Note, SA_RESTART);
  previousTerminate = std::set_terminate(OnTerminate);
  std::atexit(OnExit);
}

int SignalWakeDescriptor() { return wakePipe[0]; }

bool SignalsWaiting() { return anyArrived.load(std::memory_order_relaxed); }

SignalArrivals TakeSignalArrivals() {
  // Cleared before the flags are taken, so a signal landing in between sets it again. At worst the
  // next call finds nothing; the other order could hide an arrival.
  anyArrived = false;
  char drain[64];
  while (read(wakePipe[0], drain, sizeof drain) > 0) {
  }
  SignalArrivals arrivals;
  arrivals.resize = resizeArrived.exchange(false);
  arrivals.stop = stopArrived.exchange(false);
  arrivals.resume = resumeArrived.exchange(false);
  return arrivals;
}

void HandOverSignals() {
  Handle(SIGINT, SIG_IGN, 0);
  Handle(SIGQUIT, SIG_IGN, 0);
  Handle(SIGTSTP, SIG_DFL, 0);
}

void TakeBackSignals() {
  Handle(SIGINT, OnEndingSignal, 0);
  Handle(SIGQUIT, OnEndingSignal, 0);
  Handle(SIGTSTP, Note, SA_RESTART);
}

// Ignored signals stay ignored across exec, so those HandOverSignals ignores would otherwise reach
// the command that way.
sigset_t CommandDefaultSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : kEndingSignals) sigaddset(&signals, signal);
  for (int signal : kFaultSignals) sigaddset(&signals, signal);
  sigaddset(&signals, SIGWINCH);
  sigaddset(&signals, SIGTSTP);
  sigaddset(&signals, SIGCONT);
  sigaddset(&signals, SIGPIPE);
  return signals;
}

void StopProgram() {
  // SIGSTOP rather than SIGTSTP: the system drops a terminal stop signal for
  // a program whose process group has no shell to report to (a tmux pane).
  raise(SIGSTOP);
}

}  // namespace console::tty
