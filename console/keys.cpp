#include "console/keys.h"

#include <array>

namespace console::keys {
namespace {

// Scan codes of a key alone and with Shift, Ctrl or Alt; 0 where the PC
// keyboard reports nothing. Shift with the grey cursor keys gives the keys
// themselves.
struct ScanCodes {
  std::uint8_t plain, shift, ctrl, alt;
};

// In the order of Key.
constexpr std::array<ScanCodes, 23> kScanCodes = {{
    {kUp, kUp, 0, 0},
    {kDown, kDown, 0, 0},
    {kLeft, kLeft, kCtrlLeft, 0},
    {kRight, kRight, kCtrlRight, 0},
    {kHome, kHome, kCtrlHome, 0},
    {kEnd, kEnd, kCtrlEnd, 0},
    {kPageUp, kPageUp, kCtrlPageUp, 0},
    {kPageDown, kPageDown, kCtrlPageDown, 0},
    {kInsert, kInsert, 0, 0},
    {kDelete, kDelete, 0, 0},
    {kF1, kShiftF1, kCtrlF1, kAltF1},
    {kF2, kShiftF2, kCtrlF2, kAltF2},
    {kF3, kShiftF3, kCtrlF3, kAltF3},
    {kF4, kShiftF4, kCtrlF4, kAltF4},
    {kF5, kShiftF5, kCtrlF5, kAltF5},
    {kF6, kShiftF6, kCtrlF6, kAltF6},
    {kF7, kShiftF7, kCtrlF7, kAltF7},
    {kF8, kShiftF8, kCtrlF8, kAltF8},
    {kF9, kShiftF9, kCtrlF9, kAltF9},
    {kF10, kShiftF10, kCtrlF10, kAltF10},
    {kF11, kShiftF11, kCtrlF11, kAltF11},
    {kF12, kShiftF12, kCtrlF12, kAltF12},
    {kShiftTab, kShiftTab, 0, 0},  // Key::kBackTab
}};
static_assert(kScanCodes.size() == static_cast<std::size_t>(Key::kBackTab) + 1);

// The rows of the keyboard whose keys have Alt forms, each numbered on from
// its first key's scan code.
struct AltRow {
  std::string_view keys;
  std::uint8_t firstScanCode;
};

constexpr std::array<AltRow, 4> kAltRows = {{
    {"QWERTYUIOP", kAltQ}, {"ASDFGHJKL", kAltA}, {"ZXCVBNM", kAltZ}, {"1234567890-=", kAlt1},
}};

}  // namespace

std::string KeyString(Key key, int modifiers) {
  const ScanCodes& codes = kScanCodes[static_cast<std::size_t>(key)];
  std::uint8_t code = codes.plain;
  if ((modifiers & kAlt) != 0) {
    code = codes.alt;
  } else if ((modifiers & kCtrl) != 0) {
    code = codes.ctrl;
  } else if ((modifiers & kShift) != 0) {
    code = codes.shift;
  }
  return code == 0 ? std::string{} : Extended(code);
}

std::string AltKeyString(char character) {
  if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  for (const AltRow& row : kAltRows) {
    std::size_t at = row.keys.find(character);
    if (at != std::string_view::npos) return Extended(static_cast<std::uint8_t>(row.firstScanCode + at));
  }
  return {};
}

}  // namespace console::keys
