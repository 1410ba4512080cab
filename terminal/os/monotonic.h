// The monotonic clock as the system room's waits count it. Async-signal-safe.
#pragma once

#include <time.h>

namespace terminal::tty {

inline timespec MonotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

inline long MillisecondsSince(const timespec& start) {
  const timespec now = MonotonicNow();
  return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
}

}  // namespace terminal::tty
