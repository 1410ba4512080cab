// Signals while the program holds the terminal. Resizes, stops and continues
// are noted for the terminal to act on between polls; ending signals and
// faults give the terminal back in the handler and end the program by the
// same signal. While a command has the terminal, ending signals end the
// command's job first (see job.h), then the program.
#pragma once

#include <csignal>

#include "terminal/port.h"

namespace terminal::tty {

// Whether SIGTSTP is ignored now; before the handlers are in place, whether
// the program started with it ignored.
bool StopSignalIgnored();

// The handlers, plus a terminate handler and an exit hook that restore the
// terminal; the signals they handle unblocked, whatever the parent left.
void InstallSignalHandlers();

// Adds the signals that end the program from outside (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT and every other whose default ends a process, but for
// the faults) to `set`.
void AddEndingSignals(sigset_t& set);

// Readable while arrivals wait to be taken; for poll.
int SignalWakeDescriptor();
bool SignalsWaiting();
// A resize is SIGWINCH, a stop SIGTSTP from outside, a resume SIGCONT.
SignalArrivals TakeSignalArrivals();

// While a command runs, Ctrl+C and Ctrl+\ are the command's (the program
// ignores them when the terminal sends them), and an ending signal is kept
// for later instead of ending the program under the command. Hand over
// before leaving raw mode.
void HandOverSignals();
// While the terminal is in the user's modes for a command, a stop stops the
// program at once (true; the wait on the command passes it on to the
// command's job); otherwise it is noted for the program to give the
// terminal back first (false).
void StopWithCommand(bool withCommand);
// The ending signal that came while the terminal was handed over, or 0.
int DeferredEnding();
// Take back after raw mode is on again. Returns the ending signal that came
// meanwhile, or 0.
int TakeBackSignals();
// The signals a command must start with default dispositions: all of them.
sigset_t CommandDefaultSignals();

// Stops the program until it is continued.
void StopProgram();

// Gives the terminal back and ends the program by `signal`, with the exit
// status that signal gives. Async-signal-safe.
[[noreturn]] void EndBySignal(int signal);

}  // namespace terminal::tty
