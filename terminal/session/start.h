// Whether the program can run on the terminal the port found, and with what
// the terminal can do there.
#pragma once

#include "terminal/facts.h"
#include "terminal/output/capabilities.h"
#include "terminal/port.h"

namespace terminal {

// The capabilities, or else the line that says why the program cannot run:
// standard input and output are no terminal, or open the wrong way round,
// or TERM's terminfo entry is damaged, or the terminal cannot show the
// program (see JudgeTerminal).
Verdict JudgeStart(const TerminalFacts& facts);

// The capabilities; where the program cannot run, ends it with status 2
// and that line on standard error, before the terminal is touched.
Capabilities CapabilitiesOrEnd(Port& port, const TerminalFacts& facts);

}  // namespace terminal
