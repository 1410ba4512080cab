#include "demo/session_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "terminal/os/environment.h"

namespace demo {
namespace {

int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return 1;
}

[[noreturn]] void StartProgram(const Launch& launch, const sigset_t& mask) {
  std::vector<char*> argv = {const_cast<char*>(launch.program.c_str()), nullptr};
  const std::vector<char*> envp = terminal::tty::NullEnded(launch.environment);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  if (chdir(launch.directory.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

}  // namespace

int RunSession(const Launch& launch) {
  // Taken one at a time below, never by a handler; the program starts with
  // the mask the launcher was given.
  sigset_t watched;
  sigemptyset(&watched);
  for (int sig : {SIGCHLD, SIGHUP, SIGTERM, SIGINT, SIGQUIT}) sigaddset(&watched, sig);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &watched, &before);

  const pid_t program = fork();
  if (program < 0) return 1;
  if (program == 0) StartProgram(launch, before);
  for (;;) {
    siginfo_t info{};
    const int sig = sigwaitinfo(&watched, &info);
    if (sig == SIGCHLD) {
      int waitStatus = 0;
      if (waitpid(program, &waitStatus, WNOHANG) == program) return StatusOf(waitStatus);
    } else if (sig == SIGHUP || sig == SIGTERM) {
      kill(program, sig);
    }
    // SIGINT and SIGQUIT come from the terminal's keys, to the program as
    // well: they are its to act on.
  }
}

}  // namespace demo
