// Test scaffolding for the terminal's edges: the program on a bare
// pseudo-terminal that answers no query, and interpreters written on the fly.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/pty_session.h"

namespace testing_support {

// A directory for command interpreters written by the tests; COMSPEC names
// one of them, and the install dialog runs its two commands through it.
class Scripts {
 public:
  // mkdtemp replaces the X's in `pattern` in place, so the string holds the real path once the
  // call succeeds; on failure `directory_` stays empty.
  Scripts() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorbelta-review-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) directory_ = pattern;
  }
  ~Scripts() {
    // The overload taking an error_code reports a failed removal through it, where the other one
    // would throw out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  // A copy would remove the directory in its own destructor while the first object still uses it.
  Scripts(const Scripts&) = delete;
  Scripts& operator=(const Scripts&) = delete;

  // Puts the `#!/bin/sh` line in front, so `body` holds just the commands; writing the same name
  // again replaces the script. The returned path can go straight into COMSPEC.
  std::string Write(const std::string& name, const std::string& body) {
    const std::filesystem::path path = directory_ / name;
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before anyone can run it.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    ::chmod(path.c_str(), 0755);
    return path.string();
  }
  const std::filesystem::path& Directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
};

// The program on a pseudo-terminal read as plain bytes: it answers no query,
// and it need not be the program's controlling terminal (which is what
// brings SIGHUP when it hangs up).
class BarePty {
 public:
  // Starts the program at once on a terminal of 25 rows and 80 columns. `extraEnvironment` holds
  // "NAME=value" entries, added to a minimal environment; nothing else is inherited from the
  // tests.
  BarePty(bool controlling, const std::vector<std::string>& extraEnvironment = {}) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    // After this return `master_` and `pid_` are still -1, which the destructor takes as nothing
    // to kill or close.
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    std::vector<std::string> entries = {"TERM=xterm-256color", "PATH=/usr/bin:/bin"};
    entries.insert(entries.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> environment;
    // These pointers lead into the strings of `entries`, so that vector must be complete by now
    // and must not change before execve.
    for (std::string& entry : entries) environment.push_back(entry.data());
    environment.push_back(nullptr);
    std::string binary = QUORBELTA_BINARY;
    char* argv[] = {binary.data(), nullptr};
    const std::string disk = std::string(QUORBELTA_SOURCE_DIR) + "/disk";

    // All strings and arrays are built before the fork, so the child has nothing to allocate and
    // makes just system calls until execve.
    pid_ = ::fork();
    if (pid_ == 0) {
      // A signal mask survives execve, so one blocked in the tests would stay blocked in the
      // program.
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::setsid();
      // A process can take a controlling terminal this way only as a session leader without one,
      // so this has to follow setsid.
      if (controlling) ::ioctl(slave_, TIOCSCTTY, 0);
      ::dup2(slave_, STDIN_FILENO);
      ::dup2(slave_, STDOUT_FILENO);
      ::dup2(slave_, STDERR_FILENO);
      ::close_range(3, ~0U, 0);
      // Exit status 126 tells a missing disk directory from 127, a failed execve. _exit leaves the
      // parent's exit handlers and buffered output alone.
      if (::chdir(disk.c_str()) != 0) ::_exit(126);
      ::execve(argv[0], argv, environment.data());
      ::_exit(127);
    }
    ::close(slave_);
  }
  ~BarePty() {
    // Once WaitExit has stored a status the process is reaped and its number may belong to another
    // one, so it must not be signalled. Otherwise the kill is followed by a wait, which leaves no
    // zombie.
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  BarePty(const BarePty&) = delete;
  BarePty& operator=(const BarePty&) = delete;

  pid_t Pid() const { return pid_; }
  const std::string& Output() const { return output_; }

  // Goes on reading for 100 ms after the write, so what the program prints in that time is already
  // in Output().
  void Send(std::string_view bytes) {
    [[maybe_unused]] const ssize_t written = ::write(master_, bytes.data(), bytes.size());
    Pump(Milliseconds(100));
  }
  void Pump(Milliseconds duration) {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline) ReadOnce(deadline);
  }
  // Reads until `text` has come `count` times.
  bool WaitForOutput(std::string_view text, int count = 1, Milliseconds timeout = testing_support::kWait) {
    // The count covers all output since the start, not just what comes during this call: to wait
    // for a second prompt after a first one, pass 2.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Occurrences(text) < count) {
      if (std::chrono::steady_clock::now() >= deadline || !ReadOnce(deadline)) return Occurrences(text) >= count;
    }
    return true;
  }
  // The parent holds the one open master descriptor, so closing it hangs up the terminal. The -1
  // keeps the destructor from closing it twice and makes WaitExit sleep instead of read.
  void HangUp() {
    ::close(master_);
    master_ = -1;
  }
  // Gives the raw waitpid status, to be taken apart with WIFEXITED and the like, or none on
  // timeout. A status once found is kept, so later calls return it at once.
  std::optional<int> WaitExit(Milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_ && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
      } else if (master_ >= 0) {
        // Output is drained while waiting, since a program blocked on a full terminal buffer would
        // not get to its exit. Slices of about 20 ms keep the exit check frequent.
        ReadOnce(std::min(deadline, std::chrono::steady_clock::now() + Milliseconds(20)));
      } else {
        ::usleep(20'000);
      }
    }
    return status_;
  }
  Milliseconds CpuTime() const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The second field is the command name in parentheses, which may itself hold spaces or
    // parentheses; cutting after the last ')' makes the next field number 3.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string field;
    long long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
      // Fields 14 and 15 are user and system time in clock ticks. At 100 ticks a second, 20 + 5
      // ticks give 250 ms.
      if (number >= 14) ticks += std::stoll(field);
    }
    return Milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
  }

 private:
  int Occurrences(std::string_view text) const {
    int found = 0;
    // The search resumes one byte after each match, so overlapping ones count too: "aa" is found
    // twice in "aaa".
    for (std::size_t at = output_.find(text); at != std::string::npos; at = output_.find(text, at + 1)) {
      ++found;
    }
    return found;
  }
  // Makes one attempt to read and appends what came. True means it is worth trying again, even if
  // nothing arrived; false means the deadline has passed or the terminal gives no more.
  bool ReadOnce(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{master_, POLLIN, 0};
    // The cast cuts off fractions, so 0.4 ms left would become a poll of 0 ms and a busy loop; the
    // added millisecond prevents that.
    if (::poll(&readable, 1, static_cast<int>(std::max<long long>(left.count(), 0) + 1)) <= 0) {
      return std::chrono::steady_clock::now() < deadline;
    }
    std::array<char, 65536> buffer;
    const ssize_t count = ::read(master_, buffer.data(), buffer.size());
    // On Linux the read fails once no slave end is open, which is possible because the constructor
    // closes the parent's copy.
    if (count <= 0) return false;
    output_.append(buffer.data(), static_cast<std::size_t>(count));
    return true;
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  std::string output_;
  // The raw waitpid status; empty as long as the process has not been reaped.
  std::optional<int> status_;
};


// The program started with these descriptors as standard input and output
// (-1: /dev/null) and a pipe as standard error; what it said and how it ended.
struct PlainRun {
  int status = -1;  // as waitpid gives it
  std::string errors;
};

// Blocks until standard error is closed and the program has ended; there is no timeout. If the
// pipe or the start fails, `status` stays -1. The caller keeps ownership of both descriptors.
inline PlainRun RunWithStreams(int input, int output) {
  PlainRun run;
  int errors[2];
  if (::pipe(errors) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) {
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  // The child keeps the write end alone, as its standard error.
  posix_spawn_file_actions_addclose(&actions, errors[0]);
  std::string binary = QUORBELTA_BINARY;
  char* argv[] = {binary.data(), nullptr};
  char* envp[] = {const_cast<char*>("TERM=xterm-256color"), nullptr};
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp);
  posix_spawn_file_actions_destroy(&actions);
  ::close(errors[1]);
  if (spawned == 0) {
    char buffer[512];
    // Reading to the end comes before waitpid: a program with more to say than the pipe holds
    // would block, and waiting first would never finish. The end shows only because the parent has
    // closed its own write end.
    for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0;) {
      run.errors.append(buffer, static_cast<std::size_t>(n));
    }
    if (::waitpid(pid, &run.status, 0) != pid) run.status = -1;
  }
  ::close(errors[0]);
  return run;
}

}  // namespace testing_support
