// What /proc/PID/stat tells of a process.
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

}  // namespace testing_support
