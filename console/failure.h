// The failure report: the one way an operation that cannot be carried out
// ends the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/backend.h"
#include "console/screen_model.h"

namespace console {

// Where a failure happened; shown as the report's address, segment:offset.
enum class FailureSite : std::uint32_t {
  kLocate = 0x0001'0010,
  kSetColour = 0x0001'0020,
  kTextFacility = 0x0001'0030,
  kPollKey = 0x0001'0040,
  kReadLine = 0x0004'0010,
  kCommandTooLong = 0x0004'0124,
  kInterpreterNotStarted = 0x0004'0200,
};

inline constexpr std::string_view kIllegalFunctionCall = "Illegal function call";
inline constexpr std::string_view kOutOfMemory = "Out of memory";
// The keyboard can no longer be read.
inline constexpr std::string_view kDeviceIoError = "Device I/O error";
inline constexpr std::string_view kModuleName = "MENU";

inline constexpr int kFailureExitStatus = 1;

// Reports on `screen` and ends the program through `backend`.
[[noreturn]] void FailureReport(ScreenModel& screen, Backend& backend, std::string_view message,
                                FailureSite site);

// "Hit any key to return to system" and the wait for that key; shared with
// the break of line input.
void ClosingSequence(ScreenModel& screen, Backend& backend);

}  // namespace console
