// Runs the real program in a pseudo-terminal and reads what it shows through
// a terminal emulator, for end-to-end tests and benchmarks. Anything that
// keeps the session from being set up throws.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/pty/utf8_reading.h"
#include "tests/pty/vterm_screen.h"

namespace testing_support {

using Milliseconds = std::chrono::milliseconds;

// Waits are generous: they bound how long a test hangs on a fault, they do
// not judge speed.
inline constexpr Milliseconds kWait{10'000};
inline constexpr Milliseconds kQuiet{200};

// Keys as a terminal sends them.
namespace sent {
inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kEsc = "\x1b";
inline constexpr std::string_view kUp = "\x1b[A";
inline constexpr std::string_view kDown = "\x1b[B";
inline constexpr std::string_view kRight = "\x1b[C";
inline constexpr std::string_view kLeft = "\x1b[D";
inline constexpr std::string_view kCtrlC = "\x03";
}  // namespace sent

// The terminal reports the 16 colours in ANSI order (1 red, 4 blue); the
// program speaks in PC colour numbers (1 blue, 4 red).
int VtermIndexOfPcColour(int pc);
// The PC colour of an ANSI index or of one of k256Entries; -1 for the
// default colour or any other.
int PcColourOfVtermIndex(int index);

struct PcColours {
  int foreground;
  int background;
  friend bool operator==(const PcColours&, const PcColours&) = default;
};
std::string Describe(PcColours colours);
// The PC colours of a cell, whether given as ANSI colours, 256-colour
// entries or VGA RGB; -1 for the default colour or any other.
PcColours PcColoursOf(const VtermScreen::CellView& cell);

struct SessionOptions {
  std::filesystem::path program;           // empty: the program of this build
  std::vector<std::string> arguments;      // after the program's name
  std::filesystem::path workingDirectory;  // empty: the sample disk
  std::optional<std::string> term = "xterm-256color";  // TERM, unset when none
  std::optional<std::string> comspec;      // COMSPEC, unset when empty
  bool trueColour = false;                 // COLORTERM=truecolor
  // Further entries. LANG is C.UTF-8 unless given here.
  std::map<std::string, std::string> environment;
  // The character set the emulator reads the program's output in, by its
  // iconv name, as a terminal set to it would; empty: UTF-8.
  std::string characterSet;
  int columns = 80;
  int rows = 25;
  // The pseudo-terminal is the program's controlling terminal, as a shell's
  // is; when it is not, a hang-up brings no SIGHUP.
  bool controllingTerminal = true;
  // The emulator answers the program's queries (the cursor position) as a
  // terminal does; a raw pseudo-terminal answers nothing.
  bool answerQueries = true;
};

// An interactive bash, with job control, whose prompt is "$ ", in place of
// the program of `options`.
SessionOptions InteractiveBash(SessionOptions options = {});

struct ExitStatus {
  bool exited = false;  // false: ended by `signal`
  int code = -1;
  int signal = 0;
  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};
std::string Describe(const ExitStatus& status);

class PtySession {
 public:
  explicit PtySession(SessionOptions options = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Writes the bytes to the program's terminal. A lone Esc is followed by a
  // quiet moment, so that the program cannot take it for the start of a
  // sequence.
  void Send(std::string_view bytes);

  // Reads output until the predicate holds (true) or the time is up (false).
  bool WaitFor(const std::function<bool()>& predicate, Milliseconds timeout = kWait);
  bool WaitForText(int row, int column, std::string_view text, Milliseconds timeout = kWait);
  // The first row that shows `text` anywhere, or 0 when the time ran out.
  int WaitForTextAnywhere(std::string_view text, Milliseconds timeout = kWait);
  // Reads output until none came for `quiet`; false when that never happened
  // within `limit`.
  bool WaitUntilQuiet(Milliseconds quiet = kQuiet, Milliseconds limit = kWait);
  // Reads output until `text` has come `count` times in all.
  bool WaitForOutput(std::string_view text, int count = 1, Milliseconds timeout = kWait);
  // Reads output for this long.
  void Pump(Milliseconds duration);

  std::uint64_t BytesReceived() const { return transcript_.size(); }
  const std::string& Transcript() const { return transcript_; }

  const VtermScreen& Screen() const { return *screen_; }
  // What the terminal would send for the key now.
  std::string TerminalSends(VtermScreen::Key key) { return screen_->Sends(key); }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  std::string RowText(int row, int first = 1, int last = 0) const;
  int FindRow(std::string_view text) const;  // first row holding it, 0: none
  std::string ScreenText() const;            // all rows, one per line
  PcColours ColoursAt(int row, int column) const;
  int CursorRow() const { return screen_->CursorRow(); }
  int CursorColumn() const { return screen_->CursorColumn(); }
  bool CursorVisible() const { return screen_->CursorVisible(); }
  // What the terminal would send for a left click on the cell, in the
  // encoding the program asked for.
  std::string ClickReport(int row, int column) { return screen_->ClickReport(row, column); }

  // Sets the terminal's size; the kernel tells the program with SIGWINCH.
  // The emulator starts blank at the new size, as a terminal whose contents
  // the program cannot count on.
  void Resize(int columns, int rows);
  // Forgets what the emulator shows, as if something else had drawn over it.
  void ForgetScreen();
  void Signal(int signal);
  // Closes the terminal's master side, as a terminal window closing does.
  void HangUp();

  // The stalled reader: while stalled, the terminal reads none of the
  // program's output, as one paused with Ctrl+S or behind a hung connection
  // does; the output waits in the pseudo-terminal until that is full and the
  // program's writes block. The waits go on, reading nothing.
  void StallReading(bool stalled);
  // While stalled: resizes the terminal back and forth, so that the program
  // draws whole screens, until it is blocked writing to the terminal. False
  // when that did not come within `timeout`.
  bool DrawUntilWritesBlock(Milliseconds timeout = kWait);
  // Writes to the terminal from the program's side, as the shell does once
  // the program has ended.
  void WriteAsShell(std::string_view bytes);

  // The slow reader: from now on the terminal reads the program's output at
  // no more than this many bytes a second, as one behind a slow link does,
  // so that the program's writes block while it draws; 0: as fast as it
  // comes.
  void ReadAtRate(std::size_t bytesPerSecond);
  // From now on the terminal answers the program's queries this long after
  // they came, as one at the far end of a link with that round trip does.
  void AnswerAfter(Milliseconds delay) { answerDelay_ = delay; }

  // Waits for the program to end and reads what it wrote last.
  std::optional<ExitStatus> WaitExit(Milliseconds timeout = kWait);
  bool Running();
  pid_t Pid() const { return pid_; }
  // The program's processor time so far (user and system); -1 once it is
  // gone.
  Milliseconds CpuTime() const;
  std::chrono::steady_clock::time_point StartTime() const { return started_; }

  // The terminal's modes, read on the slave side.
  const termios& ModesBeforeStart() const { return modesBefore_; }
  termios ModesNow() const;
  const std::optional<termios>& ModesAfterExit() const { return modesAfter_; }
  // Sets the modes as a shell would between programs.
  void SetModes(const termios& modes);
  // What `stty -g` says of the terminal now.
  std::string Stty() const;
  // Whether the terminal's open file, which the program shares, is set
  // non-blocking (O_NONBLOCK).
  bool NonBlocking() const;

  const std::filesystem::path& DrivesRoot() const { return drives_; }
  const std::filesystem::path& HomeDirectory() const { return home_; }

 private:
  void Start(const SessionOptions& options);
  // Reads what is there, waiting at most `wait`; false when nothing came.
  bool ReadOnce(Milliseconds wait);
  void Reap(bool block);

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  int rows_;
  int columns_;
  bool answerQueries_;
  bool stalled_ = false;
  std::unique_ptr<VtermScreen> screen_;
  std::unique_ptr<Utf8Reading> toUtf8_;  // only for other character sets
  std::string transcript_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point lastOutput_;
  std::chrono::steady_clock::time_point lastSend_;
  // The slow reader's allowance: bytes it may read now, and when it grew.
  std::size_t readRate_ = 0;
  double readAllowance_ = 0;
  std::chrono::steady_clock::time_point allowanceAt_;
  std::size_t ReadLimit(std::size_t most);
  // Answers held back by AnswerAfter, with when each is due.
  Milliseconds answerDelay_{0};
  std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> answers_;
  Milliseconds UntilNextAnswer(Milliseconds most) const;
  void SendDueAnswers();
  std::optional<ExitStatus> exit_;
  termios modesBefore_{};
  std::optional<termios> modesAfter_;
  std::filesystem::path scratch_;
  std::filesystem::path home_;
  std::filesystem::path drives_;
};

bool SameModes(const termios& a, const termios& b);
std::string DescribeModes(const termios& modes);

}  // namespace testing_support
