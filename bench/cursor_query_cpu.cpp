// Processor time the program spends after a command when the terminal never
// answers its cursor query before the failure report, and a resize came
// meanwhile: the wait for the answer must sleep, not spin through its time
// limit.
#include <chrono>
#include <cstdio>
#include <string>

#include "tests/pty/pty_session.h"
#include "tests/pty/scripts.h"

int main() {
  using testing_support::Milliseconds;
  testing_support::Scripts scripts;
  testing_support::SessionOptions options;
  options.comspec = scripts.Write("resize", "kill -WINCH $PPID\necho command-done\n");
  options.environment["QUORBELTA_DRIVES"] = scripts.Directory().string();
  options.answerQueries = false;
  testing_support::PtySession terminal(options);
  const auto send = [&](const std::string& bytes) {
    terminal.Send(bytes);
    terminal.Pump(Milliseconds(100));
  };
  if (!terminal.WaitForOutput("Screen Saver")) {
    std::puts("the main screen did not appear");
    return 1;
  }
  terminal.Pump(Milliseconds(300));
  send("G");
  send("\r");
  if (!terminal.WaitForOutput("INSTALL")) {
    std::puts("the install dialog did not appear");
    return 1;
  }
  terminal.Pump(Milliseconds(200));
  // The installer's line is then too long: md runs, and the report follows.
  send("c:\\" + std::string(113, 'q'));
  const Milliseconds before = terminal.CpuTime();
  send("\r");
  terminal.WaitForOutput("command-done");
  const bool report = terminal.WaitForOutput("Hit any key to return to system");
  const long long used = (terminal.CpuTime() - before).count();
  std::printf("| CPU after a command, cursor query unanswered | %lld ms%s | next to nothing (a spinning wait costs ~400 ms) |\n",
              used, report ? "" : " (no report)");
  return report ? 0 : 1;
}
