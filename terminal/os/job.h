// Commands as jobs, the way a shell runs them: each in a process group of
// its own that has the terminal while it runs; its stops are the program's
// stops, and an ending of the program ends the whole group.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <optional>

namespace terminal::tty {

// Waits, the signals that end the program blocked but for the moment of
// waiting, so that one never comes between looking and sleeping.
class JobWait {
 public:
  JobWait();
  ~JobWait();
  JobWait(const JobWait&) = delete;
  JobWait& operator=(const JobWait&) = delete;

  // Until a signal comes or `milliseconds` pass (none: no limit). A
  // hang-up of the terminal is taken as SIGHUP.
  void Sleep(std::optional<int> milliseconds);
  // Whether SIGTSTP came from outside since the last call: a stop asked of
  // the program is one of its job too.
  bool StopAsked();

 private:
  sigset_t previousMask_;
  sigset_t whileSleeping_;
  struct sigaction previousChild_;
  struct sigaction previousStop_;
  bool hungUp_ = false;
};

// The program among its jobs: whether a shell's job control is above it,
// and whether the terminal is with a job the program gave it to.
class Jobs {
 public:
  // `stopIgnoredAtStart`: SIGTSTP was ignored when the program started;
  // then nothing above it expects it to stop.
  explicit Jobs(bool stopIgnoredAtStart) : stopIgnoredAtStart_(stopIgnoredAtStart) {}

  // Whether a shell's job control is above the program: SIGTSTP was not
  // ignored when it started, and its process group is not orphaned (some
  // member's parent is in another group of the same session).
  bool JobControlAvailable() const;

  // Stops the program's process group with SIGTSTP, as a shell's stopped
  // job, and returns once it is continued. The caller gives the terminal
  // back first, as before a command. Returns at once where job control is
  // not there.
  void SuspendProgram() const;

  // Makes `group` the terminal's foreground group when the program's group
  // is now. Taking it back makes the program's group the foreground again
  // whoever holds it, when the program gave it to the job (a process of the
  // job may have taken it for a group of its own), else when `group` has it.
  void GiveTerminalTo(pid_t group);
  void TakeTerminalFrom(pid_t group);
  // The job was started with the terminal as its own.
  void NoteTerminalGivenToJob() { terminalWithJob_ = true; }
  // Takes the terminal back when its foreground group has no member left: a
  // job that failed to start after it got the terminal.
  void TakeAbandonedTerminal();

  // The job led by `leader` has stopped by `signal`: where job control is
  // there, the program takes the terminal back with the user's modes and
  // stops the same way, and once continued gives the job the terminal and its
  // modes again; elsewhere the job is continued at once. A job stopped for
  // touching the terminal while the program has it (the program was stopped
  // and continued meanwhile) gets it back and goes on. Returns with the job
  // running, or with an ending signal waiting (see DeferredEnding).
  void FollowStoppedJob(pid_t leader, int signal, JobWait& wait);

 private:
  bool stopIgnoredAtStart_;
  // Given to a job and not taken back: then it is taken back whoever holds
  // it, as a shell does.
  bool terminalWithJob_ = false;
};

// Ends the job's whole group for an ending signal: SIGTERM (SIGHUP for
// SIGHUP), then SIGKILL after a grace of about a second. Returns once the
// leader has gone, not reaped.
void EndJob(pid_t leader, int signal, JobWait& wait);

// Whether `leader` has ended, without reaping it.
bool JobEnded(pid_t leader);

}  // namespace terminal::tty
