// The sample disk's own side of an install and of a document: the two
// commands of an install run straight from the disk's prompt
// (COMMAND.COM /C "md c:\g", then COMMAND.COM /C "\stq\sq c:\g\"), timed
// together and their processes counted, each time into a new directory of
// drives that are there already; and the documents command in a
// pseudo-terminal, timed to its first page. Medians of several rounds.
//
// Processes are counted in a PID namespace of their own (root, or a user
// namespace, is needed): its first process is 1, so the number the next
// one gets says how many came before it.
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "tests/pty/pty_session.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 30;
const fs::path kDisk = fs::path(QUORBELTA_SOURCE_DIR) / "disk";

// Runs COMMAND.COM /C `text` without a terminal, as a new session, and
// waits for it.
bool RunDos(const std::string& text) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setsid();
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    const std::string interpreter = (kDisk / "COMMAND.COM").string();
    execl(interpreter.c_str(), interpreter.c_str(), "/C", text.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Install() { return RunDos("md c:\\g") && RunDos("\\stq\\sq c:\\g\\"); }

// The processes an install starts, counted in a PID namespace.
std::optional<int> InstallProcesses(const fs::path& drives) {
  const pid_t outer = fork();
  if (outer < 0) return std::nullopt;
  if (outer == 0) {
    if (unshare(CLONE_NEWPID) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) _exit(255);
    // The namespace's first process, 1, runs the install; the next number
    // given out follows every process the install started.
    const pid_t first = fork();
    if (first == 0) {
      fs::remove_all(drives / "c" / "g");
      if (!Install()) _exit(254);
      const pid_t probe = fork();
      if (probe == 0) _exit(0);
      waitpid(probe, nullptr, 0);
      // Less the namespace's first process and the probe itself.
      _exit(probe - 2);
    }
    int status = 0;
    waitpid(first, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 255);
  }
  int status = 0;
  waitpid(outer, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) >= 254) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace

int main() {
  const fs::path work = fs::temp_directory_path() / ("quorbelta-disk-bench-" + std::to_string(getpid()));
  const fs::path drives = work / "drives";
  setenv("QUORBELTA_DRIVES", drives.c_str(), 1);
  unsetenv("QUORBELTA_MENU");

  std::vector<double> installs;
  bool installed = Install();
  for (int round = 0; round < kRounds; ++round) {
    fs::remove_all(drives / "c" / "g");
    const auto start = Clock::now();
    installed = Install() && installed;
    installs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  installed = installed && fs::exists(drives / "c" / "g" / "STARQ.EXE");
  const std::optional<int> processes = InstallProcesses(drives);

  std::vector<double> documents;
  for (int round = 0; round < kRounds; ++round) {
    testing_support::SessionOptions options;
    options.program = kDisk / "COMMAND.COM";
    options.arguments = {"/C", "\\stq\\sq *.txt -cm"};
    options.workingDirectory = kDisk;
    testing_support::PtySession session(options);
    if (!session.WaitForOutput("-- More --")) continue;
    documents.push_back(std::chrono::duration<double, std::milli>(Clock::now() - session.StartTime()).count());
    session.Send("q");
    session.WaitExit();
  }
  fs::remove_all(work);

  const double install = bench::Median(installs);
  const double document = bench::Median(documents);
  bench::Row("disk: md and installer from the prompt, median",
             installed ? bench::Decimal(install, 1) + " ms" : "n/a (the install failed)", "<= 8 ms");
  bench::Row("disk: processes for md and installer", processes ? std::to_string(*processes) : "n/a",
             "<= 12");
  bench::Row("disk: a document to its first page, median",
             documents.empty() ? "n/a" : bench::Decimal(document, 1) + " ms", "<= 10 ms");
  const bool met = installed && install <= 8 && processes && *processes <= 12 && !documents.empty() &&
                   document <= 10;
  return met ? 0 : 1;
}
