// The port the program runs on: standard input and output as a Linux
// terminal, with the process's signals, commands and clock, and what it
// found out about them at the start.
#pragma once

#include <filesystem>
#include <string>

#include "terminal/facts.h"
#include "terminal/os/job.h"
#include "terminal/port.h"

namespace terminal::tty {

class LinuxPort final : public Port {
 public:
  // Takes standard input and output over for the program: the user's modes
  // saved, the signal handlers in place; finds out what the session judges
  // the terminal by. Ends nothing: the session decides whether the program
  // can run there.
  static LinuxPort& Open();

  const TerminalFacts& Facts() const { return facts_; }
  // The directory the running executable lies in; empty when the system
  // does not tell.
  static std::filesystem::path ProgramDirectory();

  Read ReadByte(char& byte) override;
  bool InputWaiting() override;
  void DiscardInput() override;
  Woken Wait(std::optional<PaceClock::time_point> deadline, bool forInput, bool forSignals) override;
  Sent Write(std::string_view bytes) override;
  std::string FailureCause() override { return failureCause_; }
  TerminalSize Size() override;
  void EnterRawMode() override;
  void LeaveRawMode() override;
  void SetEmergencyRestore(std::string_view bytes) override;
  void EmergencyRestore() override;
  bool SignalsWaiting() override;
  SignalArrivals TakeSignalArrivals() override;
  void HandOver() override;
  std::optional<EndingSignal> TakeBack() override;
  CommandRun RunCommand(const std::vector<std::string>& argv, const Environment& environment) override;
  std::optional<std::string> WhyNotRunnable(const std::string& path) override;
  void Stop() override;
  bool JobControl() override;
  void StopAsJob() override;
  int StatusEndedBy(EndingSignal signal) override;
  PaceClock::time_point Now() override { return PaceClock::now(); }
  std::unique_ptr<Converter> OpenConverter(std::string_view to, std::string_view from) override;

 protected:
  [[noreturn]] void EndProgramBySignal(EndingSignal signal) override;
  [[noreturn]] void ExitProgram(int status, std::string_view note) override;

 private:
  explicit LinuxPort(TerminalFacts facts);

  TerminalFacts facts_;
  Jobs jobs_;
  std::string failureCause_;
};

}  // namespace terminal::tty
