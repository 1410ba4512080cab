// The keys of the PC keyboard as the routines receive them: a character key
// is a string of its one character code, an extended key is NUL followed by
// its scan code. The backend's keys and the line editor's share these names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console::keys {

// Scan codes of the extended keys.
enum ScanCode : std::uint8_t {
  kCtrl2 = 3,
  kShiftTab = 15,
  kAltQ = 16, kAltW, kAltE, kAltR, kAltT, kAltY, kAltU, kAltI, kAltO, kAltP,
  kAltA = 30, kAltS, kAltD, kAltF, kAltG, kAltH, kAltJ, kAltK, kAltL,
  kAltZ = 44, kAltX, kAltC, kAltV, kAltB, kAltN, kAltM,
  kF1 = 59, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,
  kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77,
  kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83,
  kShiftF1 = 84, kShiftF2, kShiftF3, kShiftF4, kShiftF5, kShiftF6, kShiftF7, kShiftF8, kShiftF9, kShiftF10,
  kCtrlF1 = 94, kCtrlF2, kCtrlF3, kCtrlF4, kCtrlF5, kCtrlF6, kCtrlF7, kCtrlF8, kCtrlF9, kCtrlF10,
  kAltF1 = 104, kAltF2, kAltF3, kAltF4, kAltF5, kAltF6, kAltF7, kAltF8, kAltF9, kAltF10,
  kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPageDown = 118, kCtrlHome = 119,
  kAlt1 = 120, kAlt2, kAlt3, kAlt4, kAlt5, kAlt6, kAlt7, kAlt8, kAlt9, kAlt0, kAltMinus, kAltEquals,
  kCtrlPageUp = 132,
  kF11 = 133, kF12 = 134, kShiftF11 = 135, kShiftF12 = 136,
  kCtrlF11 = 137, kCtrlF12 = 138, kAltF11 = 139, kAltF12 = 140,
};

// The keys whose scan code depends on the modifiers held with them.
enum class Key : std::uint8_t {
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kBackTab,
};

// Key strings of the character keys the routines compare keys with.
inline const std::string kEsc = "\x1b";
inline const std::string kEnter = "\r";
// Ctrl+L and Ctrl+Z: the Linux habits for redrawing the terminal and for
// suspending the program.
inline const std::string kRedraw = "\x0c";
inline const std::string kSuspend = "\x1a";

// The modifiers held with a key, as bits.
inline constexpr int kShift = 1;
inline constexpr int kAlt = 2;
inline constexpr int kCtrl = 4;

// The key string of an extended key.
inline std::string Extended(std::uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// The scan code of an extended key string; nothing for any other string.
inline std::optional<std::uint8_t> ScanCodeOf(std::string_view key) {
  if (key.size() != 2 || key[0] != '\0') return std::nullopt;
  return static_cast<std::uint8_t>(key[1]);
}

// F1 to F12 without a modifier.
inline bool IsPlainFunctionKey(std::uint8_t scanCode) {
  return (scanCode >= kF1 && scanCode <= kF10) || scanCode == kF11 || scanCode == kF12;
}

// Key string of a key with modifiers, Alt taking precedence over Ctrl and
// Ctrl over Shift; empty when the PC keyboard reports no such key.
std::string KeyString(Key key, int modifiers);

// Key string of Alt with a character: letters (either case), digits, minus
// and equals; empty when the PC keyboard has no Alt form for it.
std::string AltKeyString(char character);

}  // namespace console::keys
