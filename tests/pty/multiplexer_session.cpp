/*
 * Drives the program through the tmux command line and judges it by what tmux says the pane holds.
 * The constructor makes a scratch directory with its own socket, home and drives, then starts a
 * detached session there; every later call runs one more tmux command against that socket through
 * RunTool. WaitFor polls Capture, which redraws the pane's text in an emulator and leaves it in
 * last_ for Last and LastText. With recordEnd a shell script around the program leaves files in
 * the scratch directory, which WaitExit and ModesAsBefore read. The destructor stops the server
 * before it removes the directory.
 */
#include "tests/pty/multiplexer_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace testing_support {
namespace {

// Names both the tmux session and the screen session inside it. Parallel tests may share it, since
// each has its own tmux socket and SCREENDIR.
constexpr const char* kSessionName = "quorbelta";

// Runs a program with exactly this environment and gives back what it wrote
// on standard output. Throws when it cannot be run or fails.
std::string RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  int pipe[2];
  // Close-on-exec keeps both pipe ends out of the tool; the copy that dup2 makes on standard
  // output does not inherit the flag.
  if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The pointers lead into the strings of argv and environment, which must stay unchanged until
  // the spawn returns.
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> entries;
  for (const std::string& entry : environment) entries.push_back(const_cast<char*>(entry.c_str()));
  entries.push_back(nullptr);
  pid_t child = 0;
  // posix_spawnp returns the error number instead of setting errno. It looks the tool up in the
  // test runner's PATH, not in the one passed here.
  const int error =
      posix_spawnp(&child, argv[0].c_str(), &actions, nullptr, arguments.data(), entries.data());
  // The parent must also give up its write end now, or the read loop below would never see the end
  // of the output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  if (error != 0) {
    ::close(pipe[0]);
    throw std::runtime_error(argv[0] + " cannot be run (make test installs tmux and screen)");
  }
  std::string output;
  char buffer[65536];
  // Reads to the end before waiting for the child: a tool with more output than the pipe holds
  // would otherwise block, and waitpid with it.
  for (ssize_t count; (count = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
    if (count < 0) {
      if (errno == EINTR) continue;
      break;
    }
    output.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(pipe[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Death by a signal counts as failure just like a non-zero exit status.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " " + (argv.size() > 3 ? argv[3] : "") + " failed");
  }
  return output;
}

}  // namespace

MultiplexerSession::MultiplexerSession(MultiplexerOptions options)
    : insideScreen_(options.insideScreen), rows_(options.rows), columns_(options.columns) {
  // mkdtemp replaces the six X in place, so the pattern itself becomes the directory's name.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorbelta-tmux-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  }
  scratch_ = pattern;
  const std::filesystem::path home = scratch_ / "home";
  const std::filesystem::path screens = scratch_ / "screens";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(scratch_ / "drives" / "c");
  std::filesystem::create_directory(screens);
  ::chmod(screens.c_str(), 0700);  // screen insists

  // What a user's login would give, and nothing of the test runner's own
  // terminal (no TMUX, STY or COLORTERM).
  const char* path = std::getenv("PATH");
  environment_ = {
      "PATH=" + std::string(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin"),
      "HOME=" + home.string(),
      "TERM=xterm-256color",
      "LANG=C.UTF-8",
      "SCREENDIR=" + screens.string(),
      "QUORBELTA_DRIVES=" + (scratch_ / "drives").string(),
  };
  std::string command = QUORBELTA_BINARY;
  if (options.recordEnd) {
    const std::filesystem::path script = scratch_ / "record-end";
    const std::string status = (scratch_ / "status").string();
    // The temporary stream closes at the end of this statement, so the script is complete before
    // tmux starts it. The script saves $? before stty can overwrite it, and renames the status
    // file into place so that WaitExit cannot read half of it. The sleep keeps the pane open for
    // captures.
    std::ofstream(script) << "stty -g >'" << (scratch_ / "modes-before").string() << "'\n"
                          << "'" << command << "'\n"
                          << "ended=$?\n"
                          << "stty -g >'" << (scratch_ / "modes-after").string() << "'\n"
                          << "echo $ended >'" << status << ".part' && mv '" << status << ".part' '"
                          << status << "'\n"
                          << "exec sleep 600\n";
    command = "sh " + script.string();
  }
  // Wraps whatever command stands by now, so with recordEnd the recording shell runs inside screen
  // as well.
  if (insideScreen_) command = "screen -S " + std::string(kSessionName) + " " + command;
  Tmux({"new-session", "-d", "-s", kSessionName, "-x", std::to_string(columns_), "-y",
        std::to_string(rows_), "-c", std::string(QUORBELTA_SOURCE_DIR) + "/disk", command});
  // A blank screen, so that Last and LastText have something to read before the first WaitFor.
  last_ = std::make_unique<VtermScreen>(rows_, columns_);
}

MultiplexerSession::~MultiplexerSession() {
  // screen would only detach when tmux hangs up on it.
  if (insideScreen_) {
    // Each step swallows its own exception, as a destructor must not throw and a failed step must
    // not keep the next from running.
    try {
      RunTool({"screen", "-S", kSessionName, "-X", "quit"}, environment_);
    } catch (const std::exception&) {
    }
  }
  try {
    Tmux({"kill-server"});
  } catch (const std::exception&) {
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}

std::string MultiplexerSession::Tmux(const std::vector<std::string>& arguments) const {
  // Options of tmux itself have to stand before the subcommand, so the caller's arguments go after
  // these.
  std::vector<std::string> argv = {"tmux", "-S", (scratch_ / "tmux.socket").string(), "-f",
                                   "/dev/null"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunTool(argv, environment_);
}

void MultiplexerSession::SendKey(const std::string& name) {
  Tmux({"send-keys", "-t", kSessionName, name});
}

void MultiplexerSession::SendText(const std::string& text) {
  // With -l the text "Enter" types five letters, while SendKey would press the key of that name.
  Tmux({"send-keys", "-t", kSessionName, "-l", text});
}

void MultiplexerSession::Resize(int columns, int rows) {
  // Capture builds its emulator from these, so the next one has the new size. The screen in last_
  // keeps the old size until WaitFor replaces it.
  columns_ = columns;
  rows_ = rows;
  Tmux({"resize-window", "-t", kSessionName, "-x", std::to_string(columns), "-y",
        std::to_string(rows)});
}

std::unique_ptr<VtermScreen> MultiplexerSession::Capture() const {
  // -e: colours as SGR; -N: blanks at the rows' ends kept. The rows go into
  // an emulator as a terminal would draw them, one below the other.
  const std::string rows = Tmux({"capture-pane", "-p", "-e", "-N", "-t", kSessionName});
  auto screen = std::make_unique<VtermScreen>(rows_, columns_);
  std::string drawn;
  int row = 0;
  for (std::size_t start = 0; start < rows.size() && row < rows_; ++row) {
    std::size_t end = rows.find('\n', start);
    if (end == std::string::npos) end = rows.size();
    // Places each row by an explicit cursor move, as a bare line feed would not return to column
    // 1. The row with index 0 starts with ESC[1;1H.
    drawn += "\x1b[" + std::to_string(row + 1) + ";1H";
    drawn += rows.substr(start, end - start);
    start = end + 1;
  }
  screen->Feed(drawn);
  return screen;
}

bool MultiplexerSession::WaitFor(const std::function<bool(const VtermScreen&)>& predicate,
                                 std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    last_ = Capture();
    // Tested before the clock, so even a timeout of zero gets one capture and one check.
    if (predicate(*last_)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::optional<int> MultiplexerSession::WaitExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Opened anew in each round, because the file appears only when the script renames it. Until
    // then the extraction fails and the loop goes on.
    std::ifstream file(scratch_ / "status");
    int status = -1;
    // Written last, whole.
    if (file >> status) return status;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool MultiplexerSession::ModesAsBefore() const {
  std::string before;
  std::string after;
  std::ifstream(scratch_ / "modes-before") >> before;
  std::ifstream(scratch_ / "modes-after") >> after;
  // The output of stty -g is one word without blanks, so >> reads all of it. Two missing files
  // would compare equal, hence the check for an empty one.
  return !before.empty() && before == after;
}

std::string MultiplexerSession::PaneFormat(const std::string& format) const {
  std::string value = Tmux({"display-message", "-p", "-t", kSessionName, format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

std::string MultiplexerSession::LastText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) text += last_->RowText(row) + "\n";
  return text;
}

}  // namespace testing_support
