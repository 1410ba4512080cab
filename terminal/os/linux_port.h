// The port the program runs on: standard input and output as a Linux
// terminal, with the process's signals, commands and clock.
#pragma once

#include <string>

#include "terminal/output/capabilities.h"
#include "terminal/port.h"

namespace terminal {

class LinuxPort final : public Port {
 public:
  // Takes standard input and output over for the program: the user's modes
  // saved, the signal handlers in place. Exits with status 2 and one line
  // on stderr when they are not a terminal, or the terminal cannot show the
  // program (see JudgeTerminal).
  static LinuxPort& Open();

  const Capabilities& TerminalCapabilities() const { return capabilities_; }
  // What the terminal speaks: the locale's character set, by its iconv name.
  const std::string& CharacterSet() const { return characterSet_; }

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
  int TakeBack() override;
  CommandRun RunCommand(const std::vector<std::string>& argv) override;
  void Stop() override;
  bool JobControl() override;
  void StopAsJob() override;
  PaceClock::time_point Now() override { return PaceClock::now(); }
  std::unique_ptr<Converter> OpenConverter(std::string_view to, std::string_view from) override;

 protected:
  [[noreturn]] void EndProgramBySignal(int signal) override;
  [[noreturn]] void ExitProgram(int status, std::string_view note) override;

 private:
  LinuxPort(Capabilities capabilities, std::string characterSet);

  Capabilities capabilities_;
  std::string characterSet_;
  std::string failureCause_;
};

}  // namespace terminal
