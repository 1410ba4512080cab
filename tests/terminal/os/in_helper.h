// Runs a piece of a test in a process of its own, for what must not touch
// the test's process: lowered limits, another user, a crash.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace testing_support {

// What `work` returned in the helper; none when the helper did not end by
// itself with status 0.
inline std::optional<std::string> InHelper(const std::function<std::string()>& work) {
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  const pid_t helper = fork();
  if (helper == 0) {
    close(channel[0]);
    const std::string said = work();
    const ssize_t ignored = write(channel[1], said.data(), said.size());
    static_cast<void>(ignored);
    _exit(0);
  }
  close(channel[1]);
  std::string said;
  char buffer[256];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
    said.append(buffer, static_cast<std::size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  waitpid(helper, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return said;
}

// Leaves root for an ordinary user, whom limits on processes bind; false
// when that cannot be done.
inline bool BoundByProcessLimits() { return geteuid() != 0 || setuid(65534) == 0; }

}  // namespace testing_support
