#include "terminal/os/command.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "terminal/os/environment.h"
#include "terminal/os/job.h"
#include "terminal/os/signals.h"
#include "terminal/os/system_calls.h"

namespace terminal::tty {
namespace {

// The signal of the stop reported since the last look, taken; 0 for none.
int StopSignal(pid_t child) {
  siginfo_t stopped{};
  if (waitid(P_PID, static_cast<id_t>(child), &stopped, WSTOPPED | WNOHANG) != 0) return 0;
  return stopped.si_pid == child ? stopped.si_status : 0;
}

}  // namespace

int StartCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 Jobs& jobs, pid_t& child) {
  if (argv.empty()) return ENOENT;
  const std::vector<char*> arguments = NullEnded(argv);
  const std::vector<char*> entries = NullEnded(environment);

  posix_spawnattr_t attributes;
  if (int error = posix_spawnattr_init(&attributes); error != 0) return error;
  posix_spawn_file_actions_t actions;
  if (int error = posix_spawn_file_actions_init(&actions); error != 0) {
    posix_spawnattr_destroy(&attributes);
    return error;
  }
  const sigset_t defaults = tty::CommandDefaultSignals();
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &noneBlocked);
  // A job of its own, and the terminal's foreground before it runs.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  const bool foreground = tcgetpgrp(STDIN_FILENO) == getpgrp();
  const bool givenBySpawn = foreground && AddForegroundAction(actions, STDIN_FILENO);
  // A command's errors are for the user at the terminal, wherever the
  // program's own go (closed, or redirected away from the terminal).
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int error =
      posix_spawn(&child, argv[0].c_str(), &actions, &attributes, arguments.data(), entries.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    jobs.TakeAbandonedTerminal();
  } else if (givenBySpawn) {
    jobs.NoteTerminalGivenToJob();
  } else if (foreground) {
    // Should the job touch the terminal first, it stops until it has it.
    jobs.GiveTerminalTo(child);
  }
  return error;
}

void AwaitCommand(pid_t child, Jobs& jobs) {
  // The end is looked at without reaping, so that no signal meant for the
  // job can reach another process that got the same number.
  {
    JobWait wait;
    for (;;) {
      if (const int ending = DeferredEnding(); ending != 0) {
        EndJob(child, ending, wait);
        break;
      }
      if (JobEnded(child)) break;
      if (wait.StopAsked()) killpg(child, SIGTSTP);
      if (const int stop = StopSignal(child); stop != 0) {
        jobs.FollowStoppedJob(child, stop, wait);
        continue;
      }
      wait.Sleep(std::nullopt);
    }
  }
  jobs.TakeTerminalFrom(child);
  if (!JobEnded(child)) return;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace terminal::tty
