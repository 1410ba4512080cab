// The public demo under load: N visitors at once through a real sshd (50,
// or QUORBELTA_BENCH_SESSIONS), each with the menu in a terminal of its own.
// What a session costs in memory (the program's PSS, and beside it the
// launcher's and the SSH server's own processes for that session), how soon
// a key's frame comes back through ssh, and what all of them cost together
// once every one shows the screen saver.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/figures.h"
#include "tests/pty/pty_session.h"
#include "tests/ssh/ssh_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::Milliseconds;
using testing_support::PtySession;
using testing_support::SessionOptions;
using testing_support::SshServer;

constexpr int kDefaultSessions = 50;
constexpr int kKeysPerSession = 4;  // an even number: the saver is switched on again
constexpr Milliseconds kIdleWindow{10'000};
constexpr Milliseconds kSaverLimit{90'000};

int SessionCount() {
  const char* given = std::getenv("QUORBELTA_BENCH_SESSIONS");
  const int count = given != nullptr ? std::atoi(given) : kDefaultSessions;
  return count > 0 ? count : kDefaultSessions;
}

std::string Read(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A field of /proc/PID/status or smaps_rollup, as a number ("Pss:" in kB).
long long Field(pid_t pid, const std::string& file, const std::string& name) {
  std::istringstream lines(Read("/proc/" + std::to_string(pid) + "/" + file));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string first;
    long long value = 0;
    if (fields >> first && first == name && fields >> value) return value;
  }
  return 0;
}

pid_t ParentOf(pid_t pid) {
  const std::string stat = Read("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream rest(stat.substr(stat.rfind(')') + 1));
  char state = 0;
  pid_t parent = 0;
  rest >> state >> parent;
  return parent;
}

long long CpuNanoseconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  long long nanoseconds = 0;
  schedstat >> nanoseconds;
  return nanoseconds;
}

// The processes of one session: the program, its launcher and the SSH
// server's processes between the listener and the launcher.
struct SessionProcesses {
  pid_t program = 0;
  pid_t launcher = 0;
  std::vector<pid_t> server;
};

std::vector<SessionProcesses> FindSessions(const SshServer& server) {
  std::vector<SessionProcesses> sessions;
  for (pid_t launcher : server.Launchers()) {
    SessionProcesses session;
    session.launcher = launcher;
    const std::string task = std::to_string(launcher);
    std::istringstream children(Read("/proc/" + task + "/task/" + task + "/children"));
    children >> session.program;
    for (pid_t above = ParentOf(launcher); above > 1 && above != server.Pid(); above = ParentOf(above)) {
      session.server.push_back(above);
    }
    sessions.push_back(session);
  }
  return sessions;
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

struct Totals {
  long long programCpu = 0;
  long long serverCpu = 0;
  long long programWakeups = 0;
  std::size_t bytes = 0;
};

Totals Measure(const std::vector<SessionProcesses>& processes,
               const std::vector<std::unique_ptr<PtySession>>& sessions) {
  Totals totals;
  for (const SessionProcesses& one : processes) {
    totals.programCpu += CpuNanoseconds(one.program);
    totals.programWakeups += Field(one.program, "status", "voluntary_ctxt_switches:");
    for (pid_t server : one.server) totals.serverCpu += CpuNanoseconds(server);
  }
  for (const auto& session : sessions) totals.bytes += session->BytesReceived();
  return totals;
}

}  // namespace

int main() {
  const int count = SessionCount();
  const std::string n = "N = " + std::to_string(count);
  SshServer server({.quotaKilobytes = 4096, .replacing = {"MaxStartups " + std::to_string(count + 10)}});
  std::vector<std::unique_ptr<PtySession>> sessions;
  SessionOptions options;
  options.program = "/usr/bin/ssh";
  options.arguments = server.ClientArguments();
  for (int i = 0; i < count; ++i) sessions.push_back(std::make_unique<PtySession>(options));
  for (auto& session : sessions) {
    if (!session->WaitForText(23, 2, "Screen Saver On (S)", Milliseconds(60'000))) {
      bench::Row("demo sessions through sshd, " + n, "n/a (a session never showed the menu)", "all");
      return 1;
    }
  }
  std::fprintf(stderr, "ssh_sessions: %d sessions show the menu\n", count);
  const std::vector<SessionProcesses> processes = FindSessions(server);
  if (static_cast<int>(processes.size()) != count) {
    bench::Row("demo sessions through sshd, " + n, "n/a (sessions not found)", "all");
    return 1;
  }

  long long programPss = 0;
  long long launcherPss = 0;
  long long serverPss = 0;
  for (const SessionProcesses& one : processes) {
    programPss += Field(one.program, "smaps_rollup", "Pss:");
    launcherPss += Field(one.launcher, "smaps_rollup", "Pss:");
    for (pid_t pid : one.server) serverPss += Field(pid, "smaps_rollup", "Pss:");
  }
  bench::Row("demo over ssh, program's PSS a session, " + n, std::to_string(programPss / count) + " kB",
             "<= 300 kB");
  bench::Row("demo over ssh, beside it: launcher's PSS, sshd's a session (" +
                 std::to_string(processes[0].server.size()) + " of its processes each)",
             std::to_string(launcherPss / count) + " kB, " + std::to_string(serverPss / count) + " kB",
             "none set");

  // "S" switches the saver's status line: the frame is that one row.
  std::vector<double> latencies;
  for (int round = 0; round < kKeysPerSession; ++round) {
    const std::string shown = round % 2 == 0 ? "Screen Saver Off(S)" : "Screen Saver On (S)";
    const int last = 2 + static_cast<int>(shown.size()) - 1;
    for (auto& session : sessions) {
      const auto sent = Clock::now();
      session->Send("S");
      if (!session->WaitFor([&] { return session->RowText(23, 2, last) == shown; })) continue;
      latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    }
  }
  if (latencies.empty()) {
    bench::Row("demo over ssh, key to frame p50 / p99, " + n, "n/a", "p99 <= 20 ms");
    return 1;
  }
  bench::Row("demo over ssh, key to frame p50 / p99, " + n,
             bench::Decimal(Percentile(latencies, 0.5), 1) + " ms / " +
                 bench::Decimal(Percentile(latencies, 0.99), 1) + " ms (" +
                 std::to_string(latencies.size()) + " keys)",
             "p99 <= 20 ms");

  // A visitor who has installed something: the program has handed the
  // terminal to a command and taken it back. Each step in every session
  // before the next, so that no saver starts meanwhile.
  const auto everyone = [&](std::string_view keys, const std::function<bool(PtySession&)>& until) {
    for (auto& session : sessions) session->Send(keys);
    for (auto& session : sessions) until(*session);
  };
  everyone("G\r", [](PtySession& s) { return s.WaitForText(11, 37, "INSTALL"); });
  everyone("c:\\x\r", [](PtySession& s) { return s.WaitForTextAnywhere("Press Enter to return") != 0; });
  everyone("\r", [](PtySession& s) { return s.WaitForText(23, 2, "Screen Saver On (S)"); });
  // Games, still the open menu, closed.
  everyone("\x1b", [](PtySession& s) { return s.WaitUntilQuiet(Milliseconds(20)); });
  long long afterInstall = 0;
  for (const SessionProcesses& one : processes) afterInstall += Field(one.program, "smaps_rollup", "Pss:");
  bench::Row("demo over ssh, program's PSS a session after an install, " + n,
             std::to_string(afterInstall / count) + " kB", "<= 300 kB");

  std::fprintf(stderr, "ssh_sessions: waiting for the savers\n");
  // Every session idle until its saver runs; all read round the clock, as
  // visitors' terminals do.
  const auto waitedFrom = Clock::now();
  std::size_t showing = 0;
  while (showing < sessions.size() && Clock::now() - waitedFrom < kSaverLimit) {
    showing = 0;
    for (auto& session : sessions) {
      session->Pump(Milliseconds(1));
      if (session->FindRow("SCREEN SAVER") != 0) ++showing;
    }
  }
  if (showing < sessions.size()) {
    bench::Row("demo over ssh, idle with the saver, " + n, "n/a (not every saver started)", "none set");
    return 1;
  }
  const Totals before = Measure(processes, sessions);
  const auto start = Clock::now();
  while (Clock::now() - start < kIdleWindow) {
    for (auto& session : sessions) session->Pump(Milliseconds(1));
  }
  const Totals after = Measure(processes, sessions);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const auto share = [&](long long nanoseconds) {
    return bench::Decimal(100.0 * static_cast<double>(nanoseconds) / 1e9 / seconds, 1) + " %";
  };
  bench::Row("demo over ssh, all sessions idle with the saver: CPU of the programs, of sshd, " + n,
             share(after.programCpu - before.programCpu) + ", " + share(after.serverCpu - before.serverCpu) +
                 " of one core",
             "none set");
  const double perSession = seconds * count;
  bench::Row("demo over ssh, the saver a session: wakeups, bytes a second",
             bench::Decimal(static_cast<double>(after.programWakeups - before.programWakeups) / perSession,
                            1) +
                 ", " + bench::Decimal(static_cast<double>(after.bytes - before.bytes) / perSession, 0) + " B",
             "its look and pace as they are");
  return 0;
}
