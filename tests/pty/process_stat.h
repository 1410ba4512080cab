// What /proc/PID/stat and /proc/PID/syscall tell of a process.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>

namespace testing_support {

struct ProcessStat {
  char state;                      // R running, S sleeping, T stopped, Z zombie, ...
  std::chrono::milliseconds cpu;  // processor time so far, user and system
};

// Nothing once the process is gone.
std::optional<ProcessStat> ReadProcessStat(pid_t pid);

// Whether the process waits inside a write() to descriptor `fd`.
bool WaitsInWrite(pid_t pid, int fd);

}  // namespace testing_support
