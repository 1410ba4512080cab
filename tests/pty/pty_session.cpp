/*
 * Forks a program onto the slave side of a pseudo-terminal and plays the terminal on the master
 * side, without a thread of its own: output moves only while a method that reads is running.
 * ReadOnce does the reading; it appends the raw bytes to the transcript, feeds the emulator and
 * queues the emulator's replies until they are due. The waits are loops around ReadOnce that test
 * a condition against a deadline, and Reap records the program's end once. This process keeps its
 * own slave descriptor open, so the terminal's modes can still be read and set after the program
 * has ended.
 */
#include "tests/pty/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "tests/pty/process_stat.h"

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// After a lone Esc the program needs this much quiet to take it as the Esc
// key rather than the start of a sequence.
constexpr Milliseconds kEscapeQuiet{150};

// Indexed by the low three bits of a PC colour; the table swaps bits 0 and 2, so 3 (011) becomes 6
// (110).
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Takes the reason from errno, so call it straight after the failing call, before anything else
// can change errno.
[[noreturn]] void Fail(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      // The master is non-blocking, so a full terminal gives EAGAIN; wait for room in steps of 100
      // ms and retry. The function returns only once all bytes are taken.
      if (errno == EAGAIN) {
        pollfd waiting{fd, POLLOUT, 0};
        ::poll(&waiting, 1, 100);
        continue;
      }
      Fail("write to the terminal");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::filesystem::path MakeScratchDirectory() {
  // mkdtemp replaces the X's in place, so the pattern must be a writable string, which afterwards
  // holds the directory's path.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorbelta-e2e-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp");
  return pattern;
}

// Negative durations become 0, because poll takes a negative timeout as waiting without end.
int MillisecondsOf(Milliseconds duration) {
  return static_cast<int>(std::max<Milliseconds::rep>(0, duration.count()));
}

}  // namespace

int VtermIndexOfPcColour(int pc) {
  if (pc < 0 || pc > 15) return -1;
  // Bit 3, the bright bit, is carried over unchanged: PC 9 gives 8 | 4 = 12.
  return (pc & 8) | kPcToAnsi[static_cast<std::size_t>(pc & 7)];
}

int PcColourOfVtermIndex(int index) {
  if (index >= 16) {
    // The position in the table is the PC colour itself: entry 124 stands at position 4, so it
    // gives 4.
    const auto entry = std::find(k256Entries.begin(), k256Entries.end(), index);
    return entry == k256Entries.end() ? -1 : static_cast<int>(entry - k256Entries.begin());
  }
  // The mapping swaps 1 with 4 and 3 with 6, so it is its own inverse.
  return VtermIndexOfPcColour(index);
}

PcColours PcColoursOf(const VtermScreen::CellView& cell) {
  // An RGB colour takes precedence over the index and must match a VGA entry exactly: {170, 85, 0}
  // gives 6, {170, 84, 0} gives -1.
  const auto colour = [](int index, const std::optional<Rgb>& rgb) {
    if (!rgb) return PcColourOfVtermIndex(index);
    const auto vga = std::find(kVga.begin(), kVga.end(), *rgb);
    return vga == kVga.end() ? -1 : static_cast<int>(vga - kVga.begin());
  };
  return {colour(cell.foregroundIndex, cell.foregroundRgb), colour(cell.backgroundIndex, cell.backgroundRgb)};
}

std::string Describe(PcColours colours) {
  return std::to_string(colours.foreground) + " on " + std::to_string(colours.background);
}

std::string Describe(const ExitStatus& status) {
  if (status.exited) return "exit status " + std::to_string(status.code);
  return std::string("signal ") + ::strsignal(status.signal);
}

PtySession::PtySession(SessionOptions options)
    : rows_(options.rows), columns_(options.columns), answerQueries_(options.answerQueries) {
  Start(options);
}

// Prepares strings, pointer arrays and the directory before the fork, so that the child has little
// left to do but system calls.
void PtySession::Start(const SessionOptions& options) {
  scratch_ = MakeScratchDirectory();
  home_ = scratch_ / "home";
  drives_ = scratch_ / "drives";
  std::filesystem::create_directories(home_);
  std::filesystem::create_directories(drives_ / "c");

  // The environment is built from nothing; PATH is the one variable taken over from the caller.
  // The entries in the options go in last and so override any of these, TERM included.
  std::map<std::string, std::string> environment = {
      {"LANG", "C.UTF-8"},
      {"HOME", home_.string()},
      {"QUORBELTA_DRIVES", drives_.string()},
  };
  if (options.term) environment["TERM"] = *options.term;
  const char* path = std::getenv("PATH");
  environment["PATH"] = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  if (options.trueColour) environment["COLORTERM"] = "truecolor";
  if (options.comspec) environment["COMSPEC"] = *options.comspec;
  for (const auto& [name, value] : options.environment) environment[name] = value;

  std::vector<std::string> entries;
  for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
  // These pointers lead into the strings of `entries`, so that vector must be complete before they
  // are taken and must not change until execve. The same holds for `words` and `argv`.
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::vector<std::string> words = {options.program.empty() ? std::string(QUORBELTA_BINARY)
                                                            : options.program.string()};
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string directory = options.workingDirectory.empty()
                                    ? std::string(QUORBELTA_SOURCE_DIR) + "/disk"
                                    : options.workingDirectory.string();

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  // The size is set at creation, so the program finds it with its first query. Close-on-exec does
  // not pass to the copies dup2 makes, so the child keeps its standard streams.
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) Fail("openpty");
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Read before the fork, while the program cannot yet have changed them.
  if (::tcgetattr(slave_, &modesBefore_) != 0) Fail("tcgetattr before start");
  screen_ = std::make_unique<VtermScreen>(rows_, columns_);
  if (!options.characterSet.empty()) toUtf8_ = std::make_unique<Utf8Reading>(options.characterSet);

  pid_ = ::fork();
  if (pid_ < 0) Fail("fork");
  if (pid_ == 0) {
    // A blocked mask and ignored signals survive execve, so both are reset here; otherwise the
    // program would inherit them from the test runner.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGCHLD, SIGTSTP, SIGHUP, SIGWINCH}) {
      ::signal(sig, SIG_DFL);
    }
    ::setsid();
    // Needs the setsid before it: only a session leader without a terminal can acquire one this
    // way. That call also makes the child's pid its process group's number, which the destructor's
    // kill(-pid_) relies on.
    if (options.controllingTerminal) ::ioctl(slave_, TIOCSCTTY, 0);
    ::dup2(slave_, STDIN_FILENO);
    ::dup2(slave_, STDOUT_FILENO);
    ::dup2(slave_, STDERR_FILENO);
    ::close_range(3, ~0U, 0);
    // Comes before execve, so a relative program path is resolved from this directory. Failures
    // show up as exit status 126 here and 127 for execve; _exit keeps the child from flushing
    // stdio buffers copied from the parent.
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  started_ = Clock::now();
  lastOutput_ = started_;
  lastSend_ = started_;
}

PtySession::~PtySession() {
  if (pid_ > 0 && !exit_) {
    ::kill(-pid_, SIGTERM);
    ::kill(-pid_, SIGCONT);  // a stopped program could not act on it
    // WaitExit goes on reading, unless stalled, so a program blocked in a write can get free and
    // end. After the grace of two seconds SIGKILL follows, and the blocking Reap collects the
    // child.
    if (!WaitExit(Milliseconds(2000))) {
      ::kill(-pid_, SIGKILL);
      Reap(true);
    }
  }
  // Commands the program started and left behind share its process group.
  if (pid_ > 0) ::kill(-pid_, SIGKILL);
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
  if (std::getenv("QUORBELTA_KEEP_SCRATCH") == nullptr) {
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }
}

void PtySession::Send(std::string_view bytes) {
  WriteAll(master_, bytes);
  lastSend_ = Clock::now();
  if (bytes == sent::kEsc) Pump(kEscapeQuiet);
}

// False can come before `wait` is over, for instance when poll woke for a due answer, so callers
// keep their own deadlines.
bool PtySession::ReadOnce(Milliseconds wait) {
  // Sleeps instead of returning at once, which keeps the callers' loops from spinning. Due answers
  // are held back too.
  if (stalled_) {
    ::poll(nullptr, 0, MillisecondsOf(wait));
    return false;
  }
  pollfd readable{master_, POLLIN, 0};
  const int ready = ::poll(&readable, 1, MillisecondsOf(UntilNextAnswer(wait)));
  SendDueAnswers();
  if (ready <= 0 || (readable.revents & POLLIN) == 0) return false;
  std::array<char, 65536> buffer;
  const ssize_t count = ::read(master_, buffer.data(), ReadLimit(buffer.size()));
  if (count <= 0) return false;
  if (readRate_ != 0) readAllowance_ -= static_cast<double>(count);
  const std::string_view bytes(buffer.data(), static_cast<std::size_t>(count));
  // Kept as received, before any conversion, so WaitForOutput searches the program's own bytes.
  transcript_.append(bytes);
  if (toUtf8_) {
    screen_->Feed(toUtf8_->Convert(bytes));
  } else {
    screen_->Feed(bytes);
  }
  // Taken even when queries go unanswered, so that old replies do not pile up in the emulator and
  // come out ahead of a later key in Sends.
  const std::string replies = screen_->TakeReplies();
  if (answerQueries_ && !replies.empty()) answers_.emplace_back(Clock::now() + answerDelay_, replies);
  // With no delay set, the answer just queued is already due and goes out in this same call.
  SendDueAnswers();
  lastOutput_ = Clock::now();
  return true;
}

void PtySession::Pump(Milliseconds duration) {
  const auto deadline = Clock::now() + duration;
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    // The cast drops fractions: with 0.4 ms left it gives 0, and poll would spin. The added
    // millisecond prevents that.
    ReadOnce(std::chrono::duration_cast<Milliseconds>(deadline - now) + Milliseconds(1));
  }
}

bool PtySession::WaitFor(const std::function<bool()>& predicate, Milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    // Tested before the deadline, so even a timeout of 0 gets one check.
    if (predicate()) return true;
    const auto now = Clock::now();
    if (now >= deadline) return false;
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - now);
    // Waits are cut to 20 ms so that the program's end is noticed soon even when no output comes.
    if (!ReadOnce(std::min(left + Milliseconds(1), Milliseconds(20)))) {
      Reap(false);
      // Once the program has ended and its last output is read, nothing
      // will change any more.
      if (exit_ && !ReadOnce(Milliseconds(0))) return predicate();
    }
  }
}

bool PtySession::WaitForOutput(std::string_view text, int count, Milliseconds timeout) {
  return WaitFor(
      [&] {
        int found = 0;
        // Counts from the start of the transcript, including output from before the call. Matches
        // may overlap: "aa" is found twice in "aaa".
        for (std::size_t at = transcript_.find(text); at != std::string::npos && found < count;
             at = transcript_.find(text, at + 1)) {
          ++found;
        }
        return found >= count;
      },
      timeout);
}

bool PtySession::WaitForText(int row, int column, std::string_view text, Milliseconds timeout) {
  // Counts bytes, so for multibyte text the range is wider than needed, and just its beginning is
  // compared. For empty text at column 1 this is 0, which RowText would take as the whole row; the
  // max below prevents that.
  const int last = column + static_cast<int>(text.size()) - 1;
  return WaitFor(
      [&] {
        // Compare cell by cell: a glyph may take several bytes.
        std::string shown = RowText(row, column, std::min(columns_, std::max(column, last)));
        return shown.compare(0, text.size(), text) == 0;
      },
      timeout);
}

int PtySession::WaitForTextAnywhere(std::string_view text, Milliseconds timeout) {
  int found = 0;
  WaitFor(
      [&] {
        found = FindRow(text);
        return found != 0;
      },
      timeout);
  return found;
}

bool PtySession::WaitUntilQuiet(Milliseconds quiet, Milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (true) {
    const auto now = Clock::now();
    // A send restarts the quiet period as output does, giving the program time to react. With 200
    // ms asked and 150 ms passed, the next read waits 51 ms.
    const auto since = now - std::max(lastOutput_, lastSend_);
    if (since >= quiet) return true;
    if (now >= deadline) return false;
    ReadOnce(std::chrono::duration_cast<Milliseconds>(quiet - since) + Milliseconds(1));
  }
}

std::string PtySession::RowText(int row, int first, int last) const {
  return screen_->RowText(row, first, last == 0 ? columns_ : last);
}

int PtySession::FindRow(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row) {
    if (RowText(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

std::string PtySession::ScreenText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) {
    std::string line = RowText(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += (row < 10 ? " " : "") + std::to_string(row) + "|" + line + "\n";
  }
  return text;
}

PcColours PtySession::ColoursAt(int row, int column) const {
  return PcColoursOf(screen_->Cell(row, column));
}

void PtySession::Resize(int columns, int rows) {
  // Output already waiting was drawn for the old size, so it goes to the old emulator first. While
  // reading is stalled this loop ends at once and the output stays queued.
  while (ReadOnce(Milliseconds(0))) {
  }
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (::ioctl(master_, TIOCSWINSZ, &size) != 0) Fail("TIOCSWINSZ");
  rows_ = rows;
  columns_ = columns;
  // Replaces the object, so a reference obtained from Screen() earlier is no longer valid. The
  // transcript is kept.
  screen_ = std::make_unique<VtermScreen>(rows_, columns_);
}

void PtySession::ForgetScreen() {
  while (ReadOnce(Milliseconds(0))) {
  }
  screen_ = std::make_unique<VtermScreen>(rows_, columns_);
}

void PtySession::Signal(int signal) {
  // Goes to the program alone, not its process group. Once reaped, its pid may belong to another
  // process, hence the check.
  if (pid_ > 0 && !exit_) ::kill(pid_, signal);
}

void PtySession::HangUp() {
  // Closing the master discards unread output, so what has arrived is read into the transcript
  // first.
  while (ReadOnce(Milliseconds(0))) {
  }
  if (master_ >= 0) ::close(master_);
  // Reads from here on find nothing and only wait.
  master_ = -1;
}

void PtySession::StallReading(bool stalled) { stalled_ = stalled; }

// Call StallReading(true) first; otherwise Resize drains the output and the writes find room
// again. The size alternates, for example 90x30 and 80x25, and stays at whichever was set last
// when this returns.
bool PtySession::DrawUntilWritesBlock(Milliseconds timeout) {
  const int columns = columns_;
  const int rows = rows_;
  const auto deadline = Clock::now() + timeout;
  for (bool larger = true; Clock::now() < deadline; larger = !larger) {
    // Blocked twice in a row, not just caught in the middle of a write.
    if (WaitsInWrite(pid_, STDOUT_FILENO)) {
      ::poll(nullptr, 0, 50);
      if (WaitsInWrite(pid_, STDOUT_FILENO)) return true;
    }
    Resize(larger ? columns + 10 : columns, larger ? rows + 5 : rows);
    ::poll(nullptr, 0, 10);
  }
  return false;
}

// The program's standard streams are duplicates of slave_ and share its open file, so a flag the
// program sets shows here. The master's own O_NONBLOCK is separate.
bool PtySession::NonBlocking() const { return (::fcntl(slave_, F_GETFL) & O_NONBLOCK) != 0; }

void PtySession::WriteAsShell(std::string_view bytes) { WriteAll(slave_, bytes); }

void PtySession::ReadAtRate(std::size_t bytesPerSecond) {
  readRate_ = bytesPerSecond;
  readAllowance_ = 0;
  allowanceAt_ = Clock::now();
}

// Works as a token bucket: the allowance grows with time up to `burst`, and ReadOnce subtracts
// what it read. At 1000 bytes a second a read takes at most 10 bytes; at 50 the burst is raised to
// 1, and an empty allowance means a sleep of about 20 ms.
std::size_t PtySession::ReadLimit(std::size_t most) {
  if (readRate_ == 0) return most;
  const double rate = static_cast<double>(readRate_);
  // Reads of at most 10 ms of the rate, so that the output flows evenly.
  const double burst = std::max(1.0, rate / 100);
  const auto grow = [&] {
    const auto now = Clock::now();
    readAllowance_ = std::min(burst, readAllowance_ + rate * std::chrono::duration<double>(now - allowanceAt_).count());
    allowanceAt_ = now;
  };
  grow();
  if (readAllowance_ < 1) {
    ::usleep(static_cast<useconds_t>((1 - readAllowance_) / rate * 1e6) + 1);
    grow();
  }
  // At least 1, since a read of zero bytes would look like no output.
  return std::min(most, static_cast<std::size_t>(std::max(1.0, readAllowance_)));
}

Milliseconds PtySession::UntilNextAnswer(Milliseconds most) const {
  if (answers_.empty()) return most;
  // Rounded up, so that poll does not wake just short of the due time and spin. An overdue answer
  // gives 0 through the clamp.
  const auto left = std::chrono::ceil<Milliseconds>(answers_.front().first - Clock::now());
  return std::clamp(left, Milliseconds(0), most);
}

void PtySession::SendDueAnswers() {
  // Answers leave in the order they were queued; one not yet due holds back those behind it.
  while (!answers_.empty() && answers_.front().first <= Clock::now()) {
    WriteAll(master_, answers_.front().second);
    answers_.erase(answers_.begin());
  }
}

void PtySession::Reap(bool block) {
  if (pid_ <= 0 || exit_) return;
  int status = 0;
  pid_t result;
  do {
    result = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (result < 0 && errno == EINTR);
  // With WNOHANG the result is 0 while the program still runs, and nothing is recorded.
  if (result != pid_) return;
  ExitStatus ended;
  if (WIFEXITED(status)) {
    ended.exited = true;
    ended.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    ended.signal = WTERMSIG(status);
  }
  exit_ = ended;
  termios modes{};
  // Read as soon as the end is noticed, so that modesAfter_ holds what the program left, before a
  // later SetModes.
  if (::tcgetattr(slave_, &modes) == 0) modesAfter_ = modes;
}

std::optional<ExitStatus> PtySession::WaitExit(Milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    Reap(false);
    if (exit_) {
      // The program may have written just before it ended, so the rest is read before returning.
      while (ReadOnce(Milliseconds(0))) {
      }
      return exit_;
    }
    const auto now = Clock::now();
    if (now >= deadline) return std::nullopt;
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - now);
    ReadOnce(std::min(left + Milliseconds(1), Milliseconds(20)));
  }
}

bool PtySession::Running() {
  // Asking can itself record the exit status and the modes after exit.
  Reap(false);
  return pid_ > 0 && !exit_;
}

Milliseconds PtySession::CpuTime() const {
  const std::optional<ProcessStat> stat = ReadProcessStat(pid_);
  return stat ? stat->cpu : Milliseconds(-1);
}

termios PtySession::ModesNow() const {
  termios modes{};
  if (::tcgetattr(slave_, &modes) != 0) Fail("tcgetattr");
  return modes;
}

void PtySession::SetModes(const termios& modes) {
  // TCSANOW applies the modes at once, without waiting for pending output or discarding input.
  if (::tcsetattr(slave_, TCSANOW, &modes) != 0) Fail("tcsetattr");
}

std::string PtySession::Stty() const {
  const char* path = ::ttyname(slave_);
  if (path == nullptr) Fail("ttyname");
  // The shell opens the terminal anew by its name, as stty works on its standard input.
  FILE* output = ::popen(("stty -g < " + std::string(path)).c_str(), "r");
  if (output == nullptr) Fail("popen stty");
  std::string settings;
  char buffer[256];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, output)) > 0;) {
    settings.append(buffer, count);
  }
  if (::pclose(output) != 0) Fail("stty -g");
  return settings;
}

bool SameModes(const termios& a, const termios& b) {
  // Compared field by field, because a comparison of raw memory would also take in padding.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc) &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string DescribeModes(const termios& modes) {
  char text[160];
  std::snprintf(text, sizeof text, "iflag %#o oflag %#o cflag %#o lflag %#o VMIN %d VTIME %d",
                static_cast<unsigned>(modes.c_iflag), static_cast<unsigned>(modes.c_oflag),
                static_cast<unsigned>(modes.c_cflag), static_cast<unsigned>(modes.c_lflag),
                modes.c_cc[VMIN], modes.c_cc[VTIME]);
  return text;
}

SessionOptions InteractiveBash(SessionOptions options) {
  options.program = "/bin/bash";
  // Without startup files nothing replaces the prompt set below; the other options given by the
  // caller stay.
  options.arguments = {"--norc", "--noprofile", "-i"};
  options.environment["PS1"] = "$ ";
  return options;
}

}  // namespace testing_support
