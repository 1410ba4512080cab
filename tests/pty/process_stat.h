// What /proc/PID/stat and /proc/PID/syscall tell of a process.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessStat {
  char state;                      // R running, S sleeping, T stopped, Z zombie, ...
  std::chrono::milliseconds cpu;  // processor time so far, user and system
  std::string name;                // the command's name, cut to 15 bytes
  pid_t session;
};

// Nothing once the process is gone.
std::optional<ProcessStat> ReadProcessStat(pid_t pid);

// The processes of the session that are not yet zombies: what a terminal's
// session leaves running.
std::vector<pid_t> LiveProcessesInSession(pid_t session);
// Whether the process is there and not a zombie.
bool ProcessLives(pid_t pid);

// Whether the process waits inside a write() to descriptor `fd`.
bool WaitsInWrite(pid_t pid, int fd);

}  // namespace testing_support
