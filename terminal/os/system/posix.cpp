// The same calls from what POSIX alone gives, for a Unix other than Linux.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "terminal/os/system_calls.h"

namespace terminal::tty {
namespace {

// With no poll that sets the mask itself, a signal may come between the
// mask's change and the poll, and its wake be missed: no wait with signals
// let in lasts longer than this, so that a missed one is seen this late.
constexpr long kLongestBlindMilliseconds = 20;

int Milliseconds(const timespec* limit, bool withSignals) {
  long milliseconds = -1;
  if (limit != nullptr) {
    const long rounded = (limit->tv_nsec + 999'999) / 1'000'000;
    milliseconds = limit->tv_sec >= INT_MAX / 1000 ? INT_MAX : limit->tv_sec * 1000 + rounded;
  }
  if (withSignals) {
    milliseconds = milliseconds < 0 ? kLongestBlindMilliseconds
                                    : std::min(milliseconds, kLongestBlindMilliseconds);
  }
  return static_cast<int>(std::min<long>(milliseconds, INT_MAX));
}

}  // namespace

int PollWithSignals(pollfd* watched, nfds_t count, const timespec* limit, const sigset_t* mask) {
  sigset_t previous;
  if (mask != nullptr) pthread_sigmask(SIG_SETMASK, mask, &previous);
  const int ready = poll(watched, count, Milliseconds(limit, mask != nullptr));
  if (mask != nullptr) pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return ready;
}

bool OpenPipe(int ends[2], bool nonBlocking) {
  if (pipe(ends) != 0) return false;
  for (int end = 0; end < 2; ++end) {
    fcntl(ends[end], F_SETFD, FD_CLOEXEC);
    if (nonBlocking) fcntl(ends[end], F_SETFL, fcntl(ends[end], F_GETFL) | O_NONBLOCK);
  }
  return true;
}

bool AddForegroundAction(posix_spawn_file_actions_t&, int) { return false; }

std::optional<ProcessState> StateOf(pid_t process) {
  if (process != getpid()) return std::nullopt;
  return ProcessState{false, getppid(), getpgrp()};
}

// A member that has ended but is not reaped counts as living: the wait for
// the group then lasts its whole grace.
bool GroupLives(pid_t group) { return killpg(group, 0) == 0; }

std::filesystem::path ExecutablePath() { return {}; }

void AddSystemEndingSignals(sigset_t&) {}

bool SentByTerminal(const siginfo_t& info) {
  return info.si_code != SI_USER && info.si_code != SI_QUEUE;
}

}  // namespace terminal::tty
