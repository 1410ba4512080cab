// The console operations that every routine paints and reads keys with.
#pragma once

#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/screen_model.h"

namespace console {

// The backend the operations run on, and the screen they write to.
void Attach(Backend& backend);
Backend& CurrentBackend();
ScreenModel& Screen();
void ResetScreen();  // a fresh model: cleared, 7 on 0, cursor at 1,1

// Ctrl+L (redraw the terminal) and Ctrl+Z (suspend) are the terminal's keys
// wherever the program polls for keys: PollKey acts on them and gives no key.
// While one of these lives, PollKey hands them on as the keys they are.
class KeysAsTyped {
 public:
  KeysAsTyped();
  ~KeysAsTyped();
  KeysAsTyped(const KeysAsTyped&) = delete;
  KeysAsTyped& operator=(const KeysAsTyped&) = delete;

 private:
  bool outer_;
};

// Acts on a terminal key. True when `key` was one and has been acted on.
bool ServeTerminalKey(Backend& backend, const std::string& key, bool suspendToo);

}  // namespace console

void Locate(int row, int column);
void SetColour(int foreground, int background);
void ClearScreen();
void PrintText(std::string_view text);
void PrintLine(std::string_view text);
std::string PollKey();
// The terminal is drawn whole at the next presentation: whatever else wrote
// on it meanwhile goes.
void RedrawTerminal();
[[noreturn]] void EndProgram();
