#include "terminal/os/job.h"

#include <poll.h>
#include <pthread.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "terminal/os/foreground.h"
#include "terminal/os/modes.h"
#include "terminal/os/monotonic.h"
#include "terminal/os/signals.h"
#include "terminal/os/system_calls.h"

namespace terminal::tty {
namespace {

// How long a job gets to end by SIGTERM or SIGHUP before SIGKILL, and
// after it.
constexpr long kGraceMilliseconds = 1000;
// Parents looked through for one outside the program's group.
constexpr int kAncestorsLooked = 64;

// The parent of `process`; 0 when unknown.
pid_t ParentOf(pid_t process) {
  if (process == getpid()) return getppid();
  const std::optional<ProcessState> state = StateOf(process);
  return state ? state->parent : 0;
}

// Asks the kernel itself: a child in the program's group stops itself with
// SIGTSTP, which the kernel discards in an orphaned group.
bool StopDiscarded() {
  const pid_t probe = fork();
  if (probe < 0) return true;
  if (probe == 0) {
    signal(SIGTSTP, SIG_DFL);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    _exit(0);
  }
  int status = 0;
  while (waitpid(probe, &status, WUNTRACED) < 0 && errno == EINTR) {
  }
  if (!WIFSTOPPED(status)) return true;
  kill(probe, SIGKILL);
  while (waitpid(probe, &status, 0) < 0 && errno == EINTR) {
  }
  return false;
}

// The group's members are the program and its parents up to the first
// one in another group. A parent /proc cannot name (there is no /proc)
// leaves the question to the kernel.
bool GroupOrphaned() {
  const pid_t group = getpgrp();
  const pid_t session = getsid(0);
  pid_t member = getpid();
  for (int looked = 0; looked < kAncestorsLooked; ++looked) {
    const pid_t parent = ParentOf(member);
    if (parent <= 0) return StopDiscarded();
    if (getsid(parent) != session) return true;
    if (getpgid(parent) != group) return false;
    member = parent;
  }
  return true;
}

// Asked by a group that is not the foreground, the terminal would stop it
// with SIGTTOU.
void SetForeground(pid_t group) {
  sigset_t ttou;
  sigset_t previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &ttou, &previous);
  while (tcsetpgrp(STDIN_FILENO, group) != 0 && errno == EINTR) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// Waits for the leader to end, and with `wholeGroup` every other process
// of its group, up to the grace. Only the leader's end wakes the wait: the
// others are looked for now and then.
bool AwaitEnd(pid_t leader, JobWait& wait, bool wholeGroup) {
  constexpr long kLookEveryMilliseconds = 20;
  const timespec start = MonotonicNow();
  for (;;) {
    const bool leaderEnded = JobEnded(leader);
    if (leaderEnded && (!wholeGroup || !GroupLives(leader))) return true;
    const long left = kGraceMilliseconds - MillisecondsSince(start);
    if (left <= 0) return false;
    wait.Sleep(static_cast<int>(leaderEnded ? std::min(left, kLookEveryMilliseconds) : left));
  }
}

void NoteChild(int) {}

volatile std::sig_atomic_t stopAsked = 0;
void NoteStop(int) { stopAsked = 1; }

}  // namespace

bool Jobs::JobControlAvailable() const { return !stopIgnoredAtStart_ && !GroupOrphaned(); }

void Jobs::SuspendProgram() const {
  if (!JobControlAvailable()) return;
  struct sigaction standard {};
  struct sigaction previous {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGTSTP, &standard, &previous);
  sigset_t tstp;
  sigset_t previousMask;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &tstp, &previousMask);
  // The whole group: a shell without job control of its own between the
  // program and the one that has it stops along.
  kill(0, SIGTSTP);
  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  sigaction(SIGTSTP, &previous, nullptr);
}

void Jobs::GiveTerminalTo(pid_t group) {
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) return;
  SetForeground(group);
  terminalWithJob_ = true;
}

void Jobs::TakeTerminalFrom(pid_t group) {
  if (terminalWithJob_ || tcgetpgrp(STDIN_FILENO) == group) SetForeground(getpgrp());
  terminalWithJob_ = false;
}

void Jobs::TakeAbandonedTerminal() {
  terminalWithJob_ = false;
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  if (foreground > 0 && foreground != getpgrp() && killpg(foreground, 0) != 0 && errno == ESRCH) {
    SetForeground(getpgrp());
  }
}

JobWait::JobWait() {
  struct sigaction note {};
  note.sa_handler = NoteChild;
  sigemptyset(&note.sa_mask);
  sigaction(SIGCHLD, &note, &previousChild_);
  note.sa_handler = NoteStop;
  sigaction(SIGTSTP, &note, &previousStop_);
  stopAsked = 0;
  sigset_t blocked;
  sigemptyset(&blocked);
  AddEndingSignals(blocked);
  sigaddset(&blocked, SIGCHLD);
  sigaddset(&blocked, SIGTSTP);
  pthread_sigmask(SIG_BLOCK, &blocked, &previousMask_);
  whileSleeping_ = previousMask_;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&blocked, signal) == 1) sigdelset(&whileSleeping_, signal);
  }
}

JobWait::~JobWait() {
  // Handlers first: a stop that waits is then the program's, not lost.
  sigaction(SIGCHLD, &previousChild_, nullptr);
  sigaction(SIGTSTP, &previousStop_, nullptr);
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool JobWait::StopAsked() {
  const bool asked = stopAsked != 0;
  stopAsked = 0;
  return asked;
}

void JobWait::Sleep(std::optional<int> milliseconds) {
  timespec timeout{};
  timespec* limit = nullptr;
  if (milliseconds) {
    timeout.tv_sec = *milliseconds / 1000;
    timeout.tv_nsec = static_cast<long>(*milliseconds % 1000) * 1'000'000;
    limit = &timeout;
  }
  // No events asked for: a hung-up terminal shows all the same.
  pollfd terminal{hungUp_ ? -1 : STDIN_FILENO, 0, 0};
  const int ready = PollWithSignals(&terminal, 1, limit, &whileSleeping_);
  if (ready > 0 && (terminal.revents & (POLLHUP | POLLERR)) != 0) {
    hungUp_ = true;
    raise(SIGHUP);
    const timespec now{};
    PollWithSignals(nullptr, 0, &now, &whileSleeping_);
  }
}

void Jobs::FollowStoppedJob(pid_t leader, int signal, JobWait& wait) {
  const bool forTheTerminal = signal == SIGTTIN || signal == SIGTTOU;
  if (!JobControlAvailable() || (forTheTerminal && tcgetpgrp(STDIN_FILENO) == getpgrp())) {
    // No shell would ever continue the program; or the job only waits for
    // the terminal.
    GiveTerminalTo(leader);
    killpg(leader, SIGCONT);
    return;
  }
  termios jobModes{};
  const bool keptModes = tcgetattr(STDIN_FILENO, &jobModes) == 0;
  TakeTerminalFrom(leader);
  if (InForeground()) LeaveRawMode();
  SuspendProgram();
  // An ending that came while stopped (a shell's kill of the job) is acted
  // on before anything touches the terminal, which is the shell's then.
  wait.Sleep(0);
  if (DeferredEnding() != 0) return;
  if (tcgetpgrp(STDIN_FILENO) == getpgrp()) {
    if (keptModes) tcsetattr(STDIN_FILENO, TCSADRAIN, &jobModes);
    GiveTerminalTo(leader);
  }
  killpg(leader, SIGCONT);
}

void EndJob(pid_t leader, int signal, JobWait& wait) {
  killpg(leader, signal == SIGHUP ? SIGHUP : SIGTERM);
  // A stopped job's handlers run only once it is continued.
  killpg(leader, SIGCONT);
  // Every process of the group has the grace to end by it, not only the
  // leader.
  AwaitEnd(leader, wait, true);
  killpg(leader, SIGKILL);
  AwaitEnd(leader, wait, false);
}

bool JobEnded(pid_t leader) {
  siginfo_t ended{};
  if (waitid(P_PID, static_cast<id_t>(leader), &ended, WEXITED | WNOHANG | WNOWAIT) != 0) {
    return errno == ECHILD;
  }
  return ended.si_pid == leader;
}

}  // namespace terminal::tty
