#include "console/failure.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"

namespace console {
namespace {

constexpr auto kClosingPause = std::chrono::milliseconds(500);

std::string Address(FailureSite site) {
  const auto value = static_cast<std::uint32_t>(site);
  // Holds nine characters and the closing NUL: kCommandTooLong, 0x00040124, gives "0004:0124".
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", value >> 16, value & 0xFFFF);
  return text;
}

std::string PaddedModuleName() {
  std::string name(kModuleName);
  name.resize(8, ' ');
  return name;
}

}  // namespace

void ClosingSequence(ScreenModel& screen, Backend& backend) {
  screen.PlainLineEnd();
  screen.PlainWrite("Hit any key to return to system");
  backend.Pause(screen, kClosingPause);
  backend.DiscardKeys();
  // Any key ends the wait, Ctrl+L and Ctrl+Z too: the program ends at once,
  // with nothing left to redraw or to stop for. So does a keyboard that can
  // no longer be read.
  backend.WaitKey(screen);
  screen.PlainLineEnd();
}

void FailureReport(ScreenModel& screen, Backend& backend, std::string_view message,
                   FailureSite site) {
  screen.SetTextCursor(TextCursor::kHidden);
  backend.FollowCommandCursor(screen);
  screen.PlainLineEnd();
  screen.PlainWrite(message);
  screen.PlainWrite(" in module " + PaddedModuleName() + " at address " + Address(site));
  screen.PlainLineEnd();
  ClosingSequence(screen, backend);
  screen.BlankRow(kRows);
  backend.End(kFailureExitStatus, screen);
  std::abort();  // not reached: the compiler does not see [[noreturn]] through the virtual call
}

}  // namespace console
