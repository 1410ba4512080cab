// The calls in which Unix systems differ, held to what both the Linux ones
// and the POSIX fallback promise: this file runs against each.
#include "terminal/os/system_calls.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

using namespace terminal::tty;

// A signal handler may portably write only such a type, and volatile makes the test read it afresh
// after the handler ran.
volatile std::sig_atomic_t handled = 0;
void Handler(int) { handled = 1; }

TEST(SystemCalls, PollSeesInputAndLetsTheMaskedSignalIn) {
  int ends[2];
  ASSERT_TRUE(OpenPipe(ends, true));
  pollfd watched{ends[0], POLLIN, 0};
  // A zero timeout makes the poll return at once: 0 while the pipe is empty, 1 once a byte lies in
  // it.
  const timespec none{};
  EXPECT_EQ(PollWithSignals(&watched, 1, &none, nullptr), 0);
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  EXPECT_EQ(PollWithSignals(&watched, 1, &none, nullptr), 1);
  EXPECT_NE(watched.revents & POLLIN, 0);

  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = Handler;
  sigaction(SIGUSR1, &action, &previous);
  sigset_t usr1;
  sigset_t before;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  // Blocked first, the raised signal stays pending instead of running the handler at once.
  pthread_sigmask(SIG_BLOCK, &usr1, &before);
  handled = 0;
  raise(SIGUSR1);
  EXPECT_EQ(handled, 0) << "blocked until the wait";
  // The wait's own mask is the earlier one with SIGUSR1 surely let in, so the pending signal is
  // delivered during the call.
  sigset_t whileWaiting = before;
  sigdelset(&whileWaiting, SIGUSR1);
  // One million nanoseconds, 1 ms, bounds the wait should the signal not arrive.
  const timespec moment{0, 1'000'000};
  PollWithSignals(nullptr, 0, &moment, &whileWaiting);
  EXPECT_EQ(handled, 1);
  // The mask goes back while Handler is still installed, so a signal still pending would meet it
  // and not the default action, which ends the process.
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGUSR1, &previous, nullptr);
  close(ends[0]);
  close(ends[1]);
}

TEST(SystemCalls, PipesCloseOnExecAndBlockAsAsked) {
  for (const bool nonBlocking : {false, true}) {
    int ends[2];
    ASSERT_TRUE(OpenPipe(ends, nonBlocking));
    for (const int end : ends) {
      EXPECT_NE(fcntl(end, F_GETFD) & FD_CLOEXEC, 0);
      EXPECT_EQ((fcntl(end, F_GETFL) & O_NONBLOCK) != 0, nonBlocking);
      close(end);
    }
  }
}

TEST(SystemCalls, ProcessStateAndGroups) {
  const std::optional<ProcessState> own = StateOf(getpid());
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->parent, getppid());
  EXPECT_EQ(own->group, getpgrp());
  EXPECT_FALSE(own->ended);
  EXPECT_TRUE(GroupLives(getpgrp()));

  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    _exit(0);
  }
  // Parent and child both set the group, so it does not matter which runs first.
  setpgid(child, child);
  int status = 0;
  // An ended child keeps its place in the group until it is waited for, so the group is asked
  // about only afterwards.
  waitpid(child, &status, 0);
  EXPECT_FALSE(GroupLives(child)) << "every member gone";
}

TEST(SystemCalls, SignalsFromAKeyAreTheKernels) {
  struct Case {
    int code;
    bool fromTheTerminal;
  };
  for (const Case& c : {Case{SI_USER, false}, Case{SI_QUEUE, false}, Case{SI_KERNEL, true}}) {
    siginfo_t info{};
    info.si_code = c.code;
    EXPECT_EQ(SentByTerminal(info), c.fromTheTerminal) << c.code;
  }
}

}  // namespace
