// The system's numbers in the port's own terms: why a command did not
// start, and which signal ends the program.
#pragma once

#include "terminal/port.h"

namespace terminal::tty {

// `error`: an errno value, not 0.
Port::StartFailure StartFailureOf(int error);
EndingSignal EndingSignalOf(int signal);
int SignalNumberOf(EndingSignal signal);
// As shells report it: 128 and the signal's number.
int StatusEndedBy(EndingSignal signal);

}  // namespace terminal::tty
