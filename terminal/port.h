// The system as the terminal session sees it: the bytes typed and the bytes
// shown, waits, the terminal's size and modes, signals, commands and the
// clock. The program runs on the Linux port (terminal/os/linux_port); tests
// run the session on a scripted one with a simulated clock.
#pragma once

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/charset/converter.h"

namespace terminal {

using PaceClock = std::chrono::steady_clock;

struct TerminalSize {
  int rows = 0;     // 0: not known
  int columns = 0;  // 0: not known
};

struct SignalArrivals {
  bool resize = false;
  bool stop = false;    // a stop from outside: give the terminal back and stop
  bool resume = false;  // continued: take the terminal again, it may have been used
};

// A signal that ends the program, as the port tells of it and ends the
// program by it. The session tells apart only the two it acts on itself;
// which other one came, only the port knows.
struct EndingSignal {
  enum class Kind { kHangUp, kInterrupt, kOther };
  Kind kind = Kind::kOther;
  int code = 0;  // the port's own, for kOther
  friend bool operator==(const EndingSignal&, const EndingSignal&) = default;
};

class Port {
 public:
  virtual ~Port() = default;

  // kFailed: the terminal cannot be read, and never will be again
  // (FailureCause says why).
  enum class Read { kByte, kNothing, kHungUp, kFailed };
  // One byte of what has been typed, when one is there; never waits.
  virtual Read ReadByte(char& byte) = 0;
  // Whether typed bytes wait: a look, nothing is read.
  virtual bool InputWaiting() = 0;
  // Drops everything typed and not read yet.
  virtual void DiscardInput() = 0;

  struct Woken {
    bool input = false;   // typed bytes wait
    bool hungUp = false;  // the terminal has gone
  };
  // Waits until typed bytes wait (when `forInput`), a signal arrives (when
  // `forSignals`), or `deadline` passes (none: no limit). Bytes are only
  // noted, not read.
  virtual Woken Wait(std::optional<PaceClock::time_point> deadline, bool forInput,
                     bool forSignals) = 0;

  // kCut: the terminal did not take all in time (output paused, the program
  // ending); kFailed: writing fails for good (FailureCause says why).
  enum class Sent { kAll, kCut, kFailed };
  // Writes all of `bytes`.
  virtual Sent Write(std::string_view bytes) = 0;
  // Why the last read or write that failed for good failed, in the
  // system's words.
  virtual std::string FailureCause() = 0;
  virtual TerminalSize Size() = 0;

  // Raw mode: no echo, no line editing, no keyboard signals, reads that
  // return at once. Leaving it gives the user's own modes back.
  virtual void EnterRawMode() = 0;
  virtual void LeaveRawMode() = 0;
  // The bytes that give the terminal back on a way out nobody planned (a
  // fault, a signal); EmergencyRestore sends them and leaves raw mode.
  virtual void SetEmergencyRestore(std::string_view bytes) = 0;
  virtual void EmergencyRestore() = 0;

  virtual bool SignalsWaiting() = 0;
  virtual SignalArrivals TakeSignalArrivals() = 0;

  // Hands the terminal to a command: the user's modes, and the keyboard's
  // signals and a stop are the command's.
  virtual void HandOver() = 0;
  // Takes it back, raw mode first. Returns the ending signal that came
  // while it was handed over, if one did.
  virtual std::optional<EndingSignal> TakeBack() = 0;
  // Why a command did not start: no memory for another process, the
  // user's limit of processes reached, arguments and environment too long,
  // a file that is no program the system runs, or anything else (no such
  // file, no permission, ...) in the system's own words.
  struct StartFailure {
    enum class Kind { kNoMemory, kProcessLimit, kTooLong, kNotAProgram, kOther };
    Kind kind = Kind::kOther;
    std::string reason;  // kOther: the system's words
    bool operator==(const StartFailure&) const = default;
  };
  struct CommandRun {
    std::optional<StartFailure> failure;  // none: it started
    std::optional<EndingSignal> ending;   // one that came meanwhile
  };
  // Variables by name and value, set for the command over what it inherits.
  using Environment = std::vector<std::pair<std::string, std::string>>;
  // Starts argv[0] with argv and waits for it to end; starts nothing once
  // an ending signal has come.
  virtual CommandRun RunCommand(const std::vector<std::string>& argv,
                                const Environment& environment) = 0;
  // Why the file at `path` could not be run as a command, in the system's
  // words; none when it could.
  virtual std::optional<std::string> WhyNotRunnable(const std::string& path) = 0;

  // Stops the program until it is continued.
  virtual void Stop() = 0;
  // Whether a shell's job control could continue the program once it
  // stopped: stops were not ignored at the start, its group not orphaned.
  virtual bool JobControl() = 0;
  // Stops the program's group as a shell's job is stopped (SIGTSTP), until
  // it is continued.
  virtual void StopAsJob() = 0;
  // Gives the terminal back and ends the program as `signal` would.
  [[noreturn]] void EndBySignal(EndingSignal signal) {
    EndProgramBySignal(signal);
    std::abort();  // not reached: [[noreturn]] does not carry through a virtual call
  }
  // The exit status shells report for a program that `signal` ended.
  virtual int StatusEndedBy(EndingSignal signal) = 0;
  // Ends the program with `status`, writing `note` (when not empty) as a
  // line on standard error.
  [[noreturn]] void Exit(int status, std::string_view note) {
    ExitProgram(status, note);
    std::abort();  // not reached
  }

  virtual PaceClock::time_point Now() = 0;

  // A converter between two character sets by their iconv names; none when
  // the system knows no such conversion.
  virtual std::unique_ptr<Converter> OpenConverter(std::string_view to, std::string_view from) = 0;

 protected:
  [[noreturn]] virtual void EndProgramBySignal(EndingSignal signal) = 0;
  [[noreturn]] virtual void ExitProgram(int status, std::string_view note) = 0;
};

}  // namespace terminal
