#include "terminal/os/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>

#include "terminal/os/modes.h"
#include "terminal/os/system_calls.h"

namespace terminal::tty {
namespace {

// Every signal whose default would end the program: the ending signals
// come from outside at any moment, the faults from what the program itself
// did. The real-time signals end it too, and those of the system's own.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,    SIGQUIT, SIGINT,  SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPIPE};
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXFSZ};

std::atomic<bool> resizeArrived{false};
std::atomic<bool> stopArrived{false};
std::atomic<bool> resumeArrived{false};
std::atomic<bool> anyArrived{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// While a command has the terminal, an ending signal is kept, for the
// wait on the command to end the command's job and then the program.
std::atomic<bool> handedOver{false};
std::atomic<int> deferredEnding{0};
static_assert(std::atomic<int>::is_always_lock_free);

int wakePipe[2] = {-1, -1};
std::terminate_handler previousTerminate = nullptr;

void Note(int signal) {
  const int savedErrno = errno;
  switch (signal) {
    case SIGWINCH: resizeArrived = true; break;
    case SIGTSTP: stopArrived = true; break;
    case SIGCONT: resumeArrived = true; break;
    default: break;
  }
  anyArrived = true;
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = write(wakePipe[1], &byte, 1);
  errno = savedErrno;
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigfillset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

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

void OnEndingSignal(int signal) {
  if (!handedOver.load()) EndBySignal(signal);
  // The program ends once the command has gone, whatever the terminal does.
  StopWaitingForTerminal();
  deferredEnding = signal;
}

// Ctrl+C and Ctrl+\ typed while a command runs are the command's; the
// same signals sent by someone else end the program.
void OnInterruptDuringCommand(int signal, siginfo_t* info, void*) {
  if (info != nullptr && SentByTerminal(*info)) return;
  OnEndingSignal(signal);
}

void OnFault(int signal) { EndBySignal(signal); }

}  // namespace

// Restores the terminal, then lets the signal do what it would have done,
// so the exit status tells the signal.
void EndBySignal(int signal) {
  StopWaitingForTerminal();
  EmergencyRestore();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);
}

void AddEndingSignals(sigset_t& set) {
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
  AddSystemEndingSignals(set);
}

bool StopSignalIgnored() {
  struct sigaction stop {};
  sigaction(SIGTSTP, nullptr, &stop);
  return stop.sa_handler == SIG_IGN;
}

void InstallSignalHandlers() {
  if (!OpenPipe(wakePipe, true)) {
    wakePipe[0] = wakePipe[1] = -1;
  }
  PrepareAlternateStack();
  sigset_t handled;
  sigemptyset(&handled);
  AddEndingSignals(handled);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&handled, signal) == 1) Handle(signal, OnEndingSignal, 0);
  }
  for (int signal : kFaultSignals) {
    Handle(signal, OnFault, SA_ONSTACK);
    sigaddset(&handled, signal);
  }
  Handle(SIGWINCH, Note, SA_RESTART);
  Handle(SIGTSTP, Note, SA_RESTART);
  Handle(SIGCONT, Note, SA_RESTART);
  // A parent may have blocked some of them across exec: a SIGTERM that never
  // comes, resizes never followed.
  for (int signal : {SIGWINCH, SIGTSTP, SIGCONT, SIGCHLD}) sigaddset(&handled, signal);
  sigprocmask(SIG_UNBLOCK, &handled, nullptr);
  previousTerminate = std::set_terminate(OnTerminate);
  std::atexit(OnExit);
}

int SignalWakeDescriptor() { return wakePipe[0]; }

bool SignalsWaiting() { return anyArrived.load(std::memory_order_relaxed); }

SignalArrivals TakeSignalArrivals() {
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
  handedOver = true;
  for (int signal : {SIGINT, SIGQUIT}) {
    struct sigaction action {};
    action.sa_sigaction = OnInterruptDuringCommand;
    action.sa_flags = SA_SIGINFO;
    sigfillset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

void StopWithCommand(bool withCommand) {
  if (withCommand) {
    Handle(SIGTSTP, SIG_DFL, 0);
  } else {
    Handle(SIGTSTP, Note, SA_RESTART);
  }
}

int DeferredEnding() { return deferredEnding.load(); }

int TakeBackSignals() {
  Handle(SIGINT, OnEndingSignal, 0);
  Handle(SIGQUIT, OnEndingSignal, 0);
  handedOver = false;
  return deferredEnding.exchange(0);
}

sigset_t CommandDefaultSignals() {
  // Dispositions the program inherited as ignored would otherwise pass on
  // through exec.
  sigset_t signals;
  sigfillset(&signals);
  return signals;
}

void StopProgram() {
  // SIGSTOP rather than SIGTSTP: the system drops a terminal stop signal for
  // a program whose process group has no shell to report to (a tmux pane).
  raise(SIGSTOP);
}

}  // namespace terminal::tty
