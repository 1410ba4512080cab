// A scripted port with a simulated clock, for unit tests of the terminal
// session: bytes typed at given times, signals and resizes, commands that
// write on the terminal and take time, reads and writes that fail for good,
// a terminal (libvterm) that shows all output and answers queries after a
// set delay. Time moves only when the
// session waits, reads a byte or runs a command. As the kernel does, it
// sends the terminal's signals (a resize) to the foreground group only:
// while a command runs, to the command's.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/port.h"
#include "tests/pty/vterm_screen.h"

namespace testing_support {

// How the session ended the program: by exiting (`signal` 0) or by a
// signal, by its number.
struct PortEnded {
  int status = 0;
  int signal = 0;
  std::string note;
};

// Thrown when the session waits and the script holds nothing more that could
// wake it, or when time passes the end set by EndAt.
struct SimulationOver {};

// Thrown when the session goes on calling the port after the terminal
// failed, past any count a program that stops could need.
struct Spinning {};

class FakePort : public terminal::Port {
 public:
  using Time = terminal::PaceClock::time_point;
  using Duration = std::chrono::microseconds;

  explicit FakePort(int rows = 25, int columns = 80);

  // The script. Times count from the start of the simulation.
  void Type(Duration at, std::string bytes);
  void Type(std::string bytes) { Type(Elapsed(), std::move(bytes)); }
  void Signal(Duration at, terminal::SignalArrivals arrivals);
  // The terminal takes the new size at `at` (showing nothing) and a resize
  // signal arrives, unless a command has the terminal then.
  void Resize(Duration at, int rows, int columns);
  // From `at` on, the terminal is gone: reads find it hung up.
  void HangUp(Duration at);
  // From `at` on, every read fails with `cause`, reading nothing: bytes
  // typed stay, and a wait finds them there at once, as poll does on a
  // terminal opened for writing only.
  void FailReads(Duration at, std::string cause = "Bad file descriptor");
  // From `at` on, every write fails with `cause`, showing nothing.
  void FailWrites(Duration at, std::string cause = "Input/output error");
  // The session's reads, looks, waits and writes since the first failure.
  long callsSinceFailure = 0;
  void EndAt(Duration at) { end_ = start_ + at; }
  // Someone else writes on the terminal at `at` (a shell while the program
  // is stopped, a message to every terminal), behind the program's back.
  void Scribble(Duration at, std::string bytes) { scribbles_.push_back({start_ + at, std::move(bytes)}); }
  // Typed bytes that have come and are not read yet.
  std::size_t Unread() {
    Arrive();
    return queue_.size();
  }

  // What the next commands do, one entry each; a command without one writes
  // nothing, reads everything typed and takes no time.
  struct Command {
    std::string writes;
    Duration takes{0};
    int error = 0;   // what keeps it from starting (ENOENT...), as the system says
    int ending = 0;  // an ending signal that comes while it runs, by its number
    bool readsTyped = true;  // false: leaves what was typed, answers too
  };
  std::deque<Command> commands;
  struct CommandRan {
    std::vector<std::string> argv;
    Environment environment;
    Time at;
    std::string read;  // what was typed while it ran, and it took
  };
  std::vector<CommandRan> ran;

  // The terminal answers queries (the cursor's position, its attributes)
  // this long after they came; none: it never answers.
  std::optional<Duration> answerDelay = Duration{0};
  // Simulated time each byte read costs: the program's work for a key.
  Duration readCost{0};

  // What the program wrote, piece by piece, and when.
  struct Written {
    Time at;
    std::string bytes;
  };
  std::vector<Written> written;
  std::string Output() const;
  // The terminal, showing the program's output and the commands'.
  VtermScreen& Terminal() { return *terminal_; }
  // What was done to the terminal, in order: "raw on", "raw off", "hand
  // over", "take back", "run", "stop", "restore", "write", "write failed".
  std::vector<std::string> log;
  bool InRawMode() const { return raw_; }
  std::string emergencyRestore;
  long waits = 0;
  // Whether a shell's job control is above the program.
  bool jobControl = true;
  // When the program stopped as a job; it is continued at once.
  std::vector<Duration> jobStops;

  Duration Elapsed() const { return std::chrono::duration_cast<Duration>(now_ - start_); }
  Time Start() const { return start_; }

  Read ReadByte(char& byte) override;
  bool InputWaiting() override;
  void DiscardInput() override;
  Woken Wait(std::optional<Time> deadline, bool forInput, bool forSignals) override;
  Sent Write(std::string_view bytes) override;
  std::string FailureCause() override { return failureCause_; }
  terminal::TerminalSize Size() override;
  void EnterRawMode() override;
  void LeaveRawMode() override;
  void SetEmergencyRestore(std::string_view bytes) override { emergencyRestore = bytes; }
  void EmergencyRestore() override;
  bool SignalsWaiting() override;
  terminal::SignalArrivals TakeSignalArrivals() override;
  void HandOver() override;
  std::optional<terminal::EndingSignal> TakeBack() override;
  CommandRun RunCommand(const std::vector<std::string>& argv, const Environment& environment) override;
  // Paths that cannot be run, with why; every other can.
  std::map<std::string, std::string> unrunnable;
  std::optional<std::string> WhyNotRunnable(const std::string& path) override;
  void Stop() override { log.emplace_back("stop"); }
  bool JobControl() override { return jobControl; }
  void StopAsJob() override {
    log.emplace_back("stop as a job");
    jobStops.push_back(Elapsed());
  }
  int StatusEndedBy(terminal::EndingSignal signal) override;
  Time Now() override { return now_; }
  std::unique_ptr<terminal::Converter> OpenConverter(std::string_view to, std::string_view from) override;

 protected:
  [[noreturn]] void EndProgramBySignal(terminal::EndingSignal signal) override;
  [[noreturn]] void ExitProgram(int status, std::string_view note) override;

 private:
  struct Typed {
    Time at;
    std::string bytes;
  };
  struct Failure {
    Time at;
    std::string cause;
  };
  struct Arrival {
    Time at;
    terminal::SignalArrivals arrivals;
    std::optional<terminal::TerminalSize> size;
  };

  // Moves what is due by now into the terminal's queue and size.
  void Arrive();
  bool HungUp() const { return hungUpAt_ && now_ >= *hungUpAt_; }
  bool Failed(const std::optional<Failure>& failure) const { return failure && now_ >= failure->at; }
  // Counts a call into the terminal once either failure has come.
  void CountCall();
  std::optional<Time> NextWake(bool forInput, bool forSignals) const;
  void Show(std::string_view bytes);

  Time start_;
  Time now_;
  std::optional<Time> end_;
  std::vector<Typed> typing_;       // by time, not yet in the queue
  std::vector<Typed> scribbles_;    // not yet on the terminal
  std::string queue_;               // typed, not yet read
  std::vector<Arrival> arrivals_;   // not yet arrived
  terminal::SignalArrivals due_;    // arrived, not yet taken
  bool signalDue_ = false;
  std::optional<Time> hungUpAt_;
  std::optional<Failure> readsFail_;
  std::optional<Failure> writesFail_;
  std::string failureCause_;
  terminal::TerminalSize size_;
  std::unique_ptr<VtermScreen> terminal_;
  bool raw_ = false;
  bool commandInForeground_ = false;
};

}  // namespace testing_support
