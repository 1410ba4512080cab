// Signals while the program holds the terminal. Resizes, stops and continues
// are noted for the terminal to act on between polls; ending signals and
// faults give the terminal back in the handler and end the program by the
// same signal.
#pragma once

#include <csignal>

namespace console::tty {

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
// ignores them), and a stop from the keyboard stops the program with it.
void HandOverSignals();
void TakeBackSignals();
// The signals a command must start with default dispositions.
sigset_t CommandDefaultSignals();

// Stops the program until it is continued.
void StopProgram();

// Gives the terminal back and ends the program by `signal`, with the exit
// status that signal gives. Async-signal-safe.
[[noreturn]] void EndBySignal(int signal);

}  // namespace console::tty
