/*
 * Spawns the program on the given descriptors, collects its standard error through a pipe until
 * that closes, then waits for it and returns both results.
 */
#include "tests/pty/plain_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace testing_support {

PlainRun RunWithStreams(int input, int output, std::vector<std::string> arguments) {
  PlainRun run;
  int errors[2];
  if (::pipe(errors) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) {
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  // The child needs no read end; if it kept one, its writes could not fail once the parent had
  // closed its own.
  posix_spawn_file_actions_addclose(&actions, errors[0]);
  std::string binary = QUORBELTA_BINARY;
  std::vector<char*> argv = {binary.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // The whole environment: the program sees no HOME, PATH or LANG from the test runner.
  char* envp[] = {const_cast<char*>("TERM=xterm-256color"), nullptr};
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&actions);
  ::close(errors[1]);
  if (spawned == 0) {
    char buffer[512];
    // Reading comes before waitpid, since a program that fills the pipe would otherwise block and
    // never end.
    for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0;) {
      run.errors.append(buffer, static_cast<std::size_t>(n));
    }
    // If the spawn failed, status keeps its initial -1 and errors stays empty.
    if (::waitpid(pid, &run.status, 0) != pid) run.status = -1;
  }
  ::close(errors[0]);
  return run;
}

}  // namespace testing_support
