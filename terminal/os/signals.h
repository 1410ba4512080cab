// Signals while the program holds the terminal. Resizes, stops and continues
// are noted for the terminal to act on between polls; ending signals and
// faults give the terminal back in the handler and end the program by the
// same signal. While a command has the terminal, ending signals go to the
// command and end the program once it has gone.
#pragma once

#include <sys/types.h>

#include <csignal>

namespace terminal::tty {

struct SignalArrivals {
  bool resize = false;
  bool stop = false;    // SIGTSTP from outside: give the terminal back and stop
  bool resume = false;  // SIGCONT: take the terminal again, it may have been used
};

// The handlers, plus a terminate handler and an exit hook that restore the
// terminal.
void InstallSignalHandlers();

// Readable while arrivals wait to be taken; for poll.
int SignalWakeDescriptor();
bool SignalsWaiting();
SignalArrivals TakeSignalArrivals();

// While a command runs, Ctrl+C and Ctrl+\ are the command's (the program
// ignores them), and SIGTERM or SIGHUP is passed on to the command and kept
// for later instead of ending the program under it. Hand over before
// leaving raw mode.
void HandOverSignals();
// While the terminal is in the user's modes for a command, a stop (Ctrl+Z)
// stops the program along with the command (true); otherwise it is noted
// for the program to give the terminal back first (false).
void StopWithCommand(bool withCommand);
// The command's process, for passing signals on; 0 once it has ended (call
// this before reaping it, so that no other process gets the signal).
void CommandStarted(pid_t command);
void CommandEnded();
// The ending signal that came while the terminal was handed over, or 0.
int DeferredEnding();
// Take back after raw mode is on again. Returns the ending signal that came
// meanwhile, or 0.
int TakeBackSignals();
// The signals a command must start with default dispositions: all of them.
sigset_t CommandDefaultSignals();

// Stops the program until it is continued.
void StopProgram();

// Stops the program with SIGTSTP, as a key typed at a shell's job would,
// until it is continued.
void StopAsJob();

// Whether a shell's job control can continue the program once it stops: the
// program did not start with stops ignored, and its parent is a shell that
// runs it as a job of its own (same session, another process group).
bool JobControl();

// Gives the terminal back and ends the program by `signal`, with the exit
// status that signal gives. Async-signal-safe.
[[noreturn]] void EndBySignal(int signal);

}  // namespace terminal::tty
