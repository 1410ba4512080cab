#include "console/console.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "console/click.h"
#include "console/failure.h"
#include "console/keys.h"

namespace console {
namespace {

Backend* attached = nullptr;

ScreenModel& Model() {
  static ScreenModel model;
  return model;
}

// Ctrl+L and Ctrl+Z: the Linux habits for redrawing the terminal and for
// stopping a program, added to whatever the key means where it was polled.
void AddTerminalAct(Backend& backend, const std::string& key) {
  if (key == keys::kRedraw) backend.RedrawAll();
  if (key == keys::kSuspend) backend.Suspend(Screen());
}

}  // namespace

void Attach(Backend& backend) {
  attached = &backend;
  // Keys from clicks made under the previous backend must not reach the new one.
  DiscardClickKeys();
}

Backend& CurrentBackend() {
  if (attached == nullptr) throw std::logic_error("no console backend attached");
  return *attached;
}

ScreenModel& Screen() { return Model(); }

// Built in place: a screen is too large for a temporary on the stack.
void ResetScreen() { std::construct_at(&Model()); }

}  // namespace console

using console::FailureSite;
using console::Screen;

namespace {

[[noreturn]] void Refuse(FailureSite site) {
  console::FailureReport(Screen(), console::CurrentBackend(), console::kIllegalFunctionCall, site);
}

}  // namespace

void Locate(int row, int column) {
  if (row < 1 || row > console::kRows || column < 1 || column > console::kColumns) {
    Refuse(FailureSite::kLocate);
  }
  Screen().MoveCursor(row, column);
}

void SetColour(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    Refuse(FailureSite::kSetColour);
  }
  Screen().SetColourPair(foreground, background);
}

void ClearScreen() { Screen().Clear(); }

void PrintText(std::string_view text) { Screen().WriteText(text); }

void PrintLine(std::string_view text) {
  Screen().WriteText(text);
  Screen().LineEnd();
}

std::string PollKey() {
  if (auto key = console::TakeClickKey()) return *key;
  console::Backend& backend = console::CurrentBackend();
  console::Polled polled = backend.PollInput(Screen());
  if (auto* key = std::get_if<std::string>(&polled)) {
    console::AddTerminalAct(backend, *key);
    return std::move(*key);
  }
  if (const auto* click = std::get_if<console::Click>(&polled)) {
    console::QueueClickKeys(*click);
    if (auto clickKey = console::TakeClickKey()) return *clickKey;
  }
  if (std::holds_alternative<console::KeyboardLost>(polled)) {
    console::FailureReport(Screen(), backend, console::kDeviceIoError, FailureSite::kPollKey);
  }
  return {};
}

void RedrawTerminal() { console::CurrentBackend().RedrawAll(); }

void EndProgram() {
  // Blanked before End, which presents the screen once more.
  Screen().BlankRow(console::kRows);
  console::CurrentBackend().End(0, Screen());
  std::abort();  // not reached: the compiler does not see [[noreturn]] through the virtual call
}
