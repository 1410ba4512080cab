// The real program inside a real terminal multiplexer, as a user runs it:
// a detached tmux session on a server of its own (no configuration read),
// optionally with GNU screen in its default settings inside; the screen is
// read back with `tmux capture-pane -e`, colours included.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/pty/vterm_screen.h"

namespace testing_support {

struct MultiplexerOptions {
  int columns = 80;
  int rows = 25;
  bool insideScreen = false;  // GNU screen between tmux and the program
  // The pane outlives the program: a shell around it notes its exit status
  // and the terminal's modes before and after, then waits.
  bool recordEnd = false;
};

class MultiplexerSession {
 public:
  explicit MultiplexerSession(MultiplexerOptions options = {});
  ~MultiplexerSession();
  MultiplexerSession(const MultiplexerSession&) = delete;
  MultiplexerSession& operator=(const MultiplexerSession&) = delete;

  // Keys by tmux's names ("Enter", "Escape", "Down") or, literally, text.
  void SendKey(const std::string& name);
  void SendText(const std::string& text);
  void Resize(int columns, int rows);

  // What the pane shows now, in an emulator of the pane's size.
  std::unique_ptr<VtermScreen> Capture() const;
  // Captures until the predicate holds for a capture (true) or the time is
  // up (false); the last capture stays readable.
  bool WaitFor(const std::function<bool(const VtermScreen&)>& predicate,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(10'000));
  const VtermScreen& Last() const { return *last_; }
  std::string LastText() const;

  // With `recordEnd`: the program's exit status once it has ended, or
  // nothing when it is still running at the timeout.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout = std::chrono::milliseconds(10'000));
  // With `recordEnd`, after the end: the terminal's modes are the ones it
  // had before the program started.
  bool ModesAsBefore() const;
  // A tmux format about the pane, such as "#{cursor_flag}".
  std::string PaneFormat(const std::string& format) const;

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

 private:
  std::string Tmux(const std::vector<std::string>& arguments) const;

  std::filesystem::path scratch_;
  std::vector<std::string> environment_;
  bool insideScreen_;
  int rows_;
  int columns_;
  std::unique_ptr<VtermScreen> last_;
};

}  // namespace testing_support
