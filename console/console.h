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
std::string PollKey();
[[noreturn]] void EndProgram();
