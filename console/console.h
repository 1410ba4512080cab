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

}  // namespace console

void Locate(int row, int column);
void SetColour(int foreground, int background);
void ClearScreen();
void PrintText(std::string_view text);
void PrintLine(std::string_view text);
// The next key, as it is. Ctrl+L and Ctrl+Z are keys here like any other;
// the terminal adds its own act to them: Ctrl+L draws the terminal whole at
// the next presentation, Ctrl+Z stops the program as a job where a shell can
// continue it, and the key is handed on once it is continued.
std::string PollKey();
// The terminal is drawn whole at the next presentation: whatever else wrote
// on it meanwhile goes.
void RedrawTerminal();
[[noreturn]] void EndProgram();
