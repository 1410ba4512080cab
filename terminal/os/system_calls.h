// The calls in which Unix systems differ, each under one name. On Linux
// they are Linux's own (system/linux.cpp); elsewhere what POSIX alone gives
// (system/posix.cpp), so that a port to another Unix is a file of these.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <time.h>

#include <filesystem>
#include <optional>

namespace terminal::tty {

// poll, letting the signals `mask` does not block in only while it waits
// (none: the mask as it is), so that none comes between looking and
// sleeping; `limit` none: no limit.
int PollWithSignals(pollfd* watched, nfds_t count, const timespec* limit, const sigset_t* mask);

// A pipe whose ends close on exec, and with `nonBlocking` never block.
bool OpenPipe(int ends[2], bool nonBlocking);

// Has the spawned child make its own group the foreground of `terminal`
// before it runs. False where the system cannot: the caller gives it the
// terminal once it is spawned.
bool AddForegroundAction(posix_spawn_file_actions_t& actions, int terminal);

// What the system tells of a process; none once it is gone or where it
// tells nothing.
struct ProcessState {
  bool ended = false;  // a zombie
  pid_t parent = 0;
  pid_t group = 0;
};
std::optional<ProcessState> StateOf(pid_t process);

// Whether a process of `group` is left that has not ended.
bool GroupLives(pid_t group);

// The running program's executable; empty where the system does not tell.
std::filesystem::path ExecutablePath();

// Adds the signals of this system alone whose default ends a process, but
// for the faults, to `set`.
void AddSystemEndingSignals(sigset_t& set);

// Whether a signal came from the terminal (a key), not from a process.
bool SentByTerminal(const siginfo_t& info);

}  // namespace terminal::tty
