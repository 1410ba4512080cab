// Whether job control is there, and the stop it allows, tried in children
// placed as a shell's job and as a session of their own.
#include "terminal/os/job.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Placed { kOwnGroupInTheSession, kOwnSession };

// Runs SuspendProgram in a child so placed; the child's exit status says
// whether it found job control (1) or not (0). A stopped child is
// continued, as a shell's fg does.
struct Outcome {
  bool stopped = false;
  int status = -1;
};

Outcome SuspendIn(Placed placed) {
  const pid_t child = fork();
  if (child == 0) {
    if (placed == Placed::kOwnSession) {
      setsid();
    } else {
      setpgid(0, 0);
    }
    const terminal::tty::Jobs jobs(false);
    const bool available = jobs.JobControlAvailable();
    jobs.SuspendProgram();
    _exit(available ? 1 : 0);
  }
  Outcome outcome;
  int status = 0;
  while (waitpid(child, &status, WUNTRACED) == child) {
    if (WIFSTOPPED(status)) {
      outcome.stopped = true;
      EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
      kill(child, SIGCONT);
      continue;
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    break;
  }
  return outcome;
}

TEST(JobControl, AShellsJobStopsAndGoesOn) {
  const Outcome outcome = SuspendIn(Placed::kOwnGroupInTheSession);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.status, 1);
}

TEST(JobControl, AnOrphanedGroupDoesNotStop) {
  const Outcome outcome = SuspendIn(Placed::kOwnSession);
  EXPECT_FALSE(outcome.stopped);
  EXPECT_EQ(outcome.status, 0);
}

}  // namespace
