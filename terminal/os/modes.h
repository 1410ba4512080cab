// The terminal's modes: the user's own, saved at the start, and the raw mode
// the program reads keys in; writing to the terminal; and the restore that
// every way out of the program runs, signal handlers included.
#pragma once

#include <string_view>

namespace terminal::tty {

// Saves the modes of standard input. False when it is not a terminal.
bool SaveUserModes();

// Raw mode: no echo, no line editing, no signals or flow control from the
// keyboard, Enter as 13, output as written (no CR added to a line feed).
// Reads return at once, with what is there.
void EnterRawMode();
// Back to the modes the user had. Write everything first: output and mode
// changes travel separately.
void LeaveRawMode();
bool InRawMode();

// Writes all of `bytes` to standard output through partial writes, EINTR and
// a non-blocking descriptor; once the program is ending (below), only what
// the terminal takes. Safe in a signal handler. kCut when bytes were
// dropped (the terminal took none for a second, or the program is ending);
// kFailed on an error, which errno holds.
enum class WriteOutcome { kAll, kCut, kFailed };
WriteOutcome WriteAll(std::string_view bytes);

// The bytes that give the terminal back when the program ends unplanned;
// the presentation keeps them up to date. Longer ones are cut.
void SetEmergencyRestore(std::string_view bytes);

// When the program holds the terminal: writes the emergency bytes and goes
// back to the user's modes. Async-signal-safe; does nothing a second time.
void EmergencyRestore();

// The program is ending by a signal: from now on no write blocks (what the
// terminal does not take at once, or within a moment, is dropped) and no
// mode change waits for output to drain. Async-signal-safe.
void StopWaitingForTerminal();

}  // namespace terminal::tty
