// The pacing of key polls on a real pseudo-terminal: how fast empty polls
// run on an unchanged screen (the main loop's idle count, which starts the
// screen saver after 100,000 of them), the processor time the idle loop
// takes, the frames per second of a screen that changes on every poll (the
// screen saver), and how soon a lone Esc arrives.
//
// Usage: poll_pacing [idle polls, default 100000] [seconds of frames, default 3]
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <variant>

#include "terminal/os/linux_port.h"
#include "terminal/session/session.h"
#include "terminal/session/start.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Voluntary context switches so far: the times the process went to sleep.
long Wakeups() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

long long Nanoseconds(Clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

void Report(int results, const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = write(results, text.data(), text.size());
}

// The program's side: runs on the pseudo-terminal as the real program does.
[[noreturn]] void RunPolls(int results, long idlePolls, double frameSeconds) {
  terminal::tty::LinuxPort& port = terminal::tty::LinuxPort::Open();
  terminal::Session terminal(port, terminal::CapabilitiesOrEnd(port, port.Facts()),
                             port.Facts().characterSet);
  console::ScreenModel screen;
  screen.SetColourPair(0, 3);
  screen.Clear();
  screen.WriteText("poll pacing");
  terminal.PollInput(screen);  // the first presentation

  // Idle: an unchanged screen, empty polls only.
  double cpuBefore = CpuSeconds();
  const long wakeupsBefore = Wakeups();
  Clock::time_point start = Clock::now();
  long keys = 0;
  for (long poll = 0; poll < idlePolls; ++poll) {
    if (!std::holds_alternative<std::monostate>(terminal.PollInput(screen))) ++keys;
  }
  double wall = Seconds(Clock::now() - start);
  Report(results, "idle_polls " + std::to_string(idlePolls));
  Report(results, "idle_seconds " + std::to_string(wall));
  Report(results, "idle_cpu_seconds " + std::to_string(CpuSeconds() - cpuBefore));
  Report(results, "idle_wakeups " + std::to_string(Wakeups() - wakeupsBefore));
  Report(results, "idle_stray_keys " + std::to_string(keys));

  // Frames: the screen saver's kind of screen, cleared and written anew on
  // every poll.
  screen.SetColourPair(7, 0);
  cpuBefore = CpuSeconds();
  start = Clock::now();
  long frames = 0;
  int row = 1;
  int column = 1;
  int rowStep = 3;
  int columnStep = 3;
  while (Seconds(Clock::now() - start) < frameSeconds) {
    terminal.PollInput(screen);
    ++frames;
    row += rowStep;
    column += columnStep;
    if (row == 25 || row == 1) rowStep = -rowStep;
    if (column > 66 || column < 2) columnStep = -columnStep;
    screen.Clear();
    screen.MoveCursor(row, column);
    screen.SetColourPair(static_cast<int>(frames % 8) + 1, 0);
    screen.WriteText("SCREEN SAVER");
    screen.LineEnd();
  }
  wall = Seconds(Clock::now() - start);
  Report(results, "frames " + std::to_string(frames));
  Report(results, "frame_seconds " + std::to_string(wall));
  Report(results, "frame_cpu_seconds " + std::to_string(CpuSeconds() - cpuBefore));

  // A lone Esc while the screen is idle, and one while a key is awaited.
  for (const char* name : {"esc_poll", "esc_wait"}) {
    Report(results, std::string("send ") + name);
    std::string key;
    if (std::string(name) == "esc_poll") {
      console::Polled polled;
      while (std::holds_alternative<std::monostate>(polled = terminal.PollInput(screen))) {
      }
      if (const auto* typed = std::get_if<std::string>(&polled)) key = *typed;
    } else {
      key = terminal.WaitKey(screen);
    }
    Report(results, std::string(name) + " " + std::to_string(Nanoseconds(Clock::now())) +
                        (key == "\x1b" ? "" : " wrong-key"));
  }
  terminal.End(0, screen);
  std::abort();  // not reached: End does not return
}

// What the child reported and when the Esc keys went to it.
struct Findings {
  std::map<std::string, std::string> found;
  std::map<std::string, long long> sentAt;
  std::size_t outputBytes = 0;
};

// Keeps the terminal's output flowing, reads the results, and sends the Esc
// keys when asked, until the child closes its end of the results.
Findings Serve(int master, int results) {
  Findings findings;
  std::string pending;
  bool open = true;
  while (open) {
    pollfd watched[2] = {{master, POLLIN, 0}, {results, POLLIN, 0}};
    if (poll(watched, 2, 1000) < 0) continue;
    char buffer[65536];
    if ((watched[0].revents & POLLIN) != 0) {
      const ssize_t count = read(master, buffer, sizeof buffer);
      if (count > 0) findings.outputBytes += static_cast<std::size_t>(count);
    }
    if ((watched[1].revents & (POLLIN | POLLHUP)) != 0) {
      const ssize_t count = read(results, buffer, sizeof buffer);
      if (count <= 0) {
        open = false;
        continue;
      }
      pending.append(buffer, static_cast<std::size_t>(count));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = line.substr(space + 1);
        if (key == "send") {
          findings.sentAt[value] = Nanoseconds(Clock::now());
          [[maybe_unused]] const ssize_t written = write(master, "\x1b", 1);
        } else {
          findings.found[key] = value;
        }
      }
    }
  }
  return findings;
}

void PrintFigures(Findings& findings) {
  const auto number = [&](const char* key) { return std::atof(findings.found[key].c_str()); };
  const double idleSeconds = number("idle_seconds");
  const double polls = number("idle_polls");
  std::printf("empty polls per second        %10.0f\n", polls / idleSeconds);
  std::printf("time for 100,000 empty polls  %10.1f s   (wanted 15 to 60)\n",
              idleSeconds / polls * 100'000);
  std::printf("processor time while idle     %10.3f %%   (wanted at most 0.05)\n",
              number("idle_cpu_seconds") / idleSeconds * 100);
  std::printf("wakeups a second while idle   %10.2f     (wanted at most 2)\n",
              number("idle_wakeups") / idleSeconds);
  std::printf("frames per second, changing   %10.1f     (wanted 10 to 30)\n",
              number("frames") / number("frame_seconds"));
  std::printf("processor time while changing %10.2f %%\n",
              number("frame_cpu_seconds") / number("frame_seconds") * 100);
  for (const char* name : {"esc_poll", "esc_wait"}) {
    const std::string& arrived = findings.found[name];
    const double latency =
        static_cast<double>(std::atoll(arrived.c_str()) - findings.sentAt[name]) / 1e6;
    std::printf("lone Esc delivered after      %10.1f ms  (%s)%s\n", latency,
                std::string(name) == "esc_poll" ? "polling" : "waiting",
                arrived.find("wrong-key") != std::string::npos ? " WRONG KEY" : "");
  }
  std::printf("terminal output               %10zu bytes\n", findings.outputBytes);
  if (number("idle_stray_keys") != 0) std::printf("stray keys while idle!\n");
}

}  // namespace

int main(int argc, char** argv) {
  const long idlePolls = argc > 1 ? std::atol(argv[1]) : 100'000;
  const double frameSeconds = argc > 2 ? std::atof(argv[2]) : 3.0;

  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return 1;
  }
  int results[2];
  if (pipe(results) != 0) return 1;

  const pid_t child = fork();
  if (child == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(master);
    close(slave);
    close(results[0]);
    RunPolls(results[1], idlePolls, frameSeconds);
  }
  close(slave);
  close(results[1]);

  Findings findings = Serve(master, results[0]);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  PrintFigures(findings);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
