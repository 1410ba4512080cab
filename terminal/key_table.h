// The keys terminals name in their escape sequences and the PC key strings
// they stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace terminal::keys {

// Modifier bits, numbered as terminals number them: parameter m = 1 + bits.
inline constexpr int kShift = 1;
inline constexpr int kAlt = 2;
inline constexpr int kCtrl = 4;

enum class Named : std::uint8_t {
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kBackTab,
};

// Key string of a named key with modifiers, Alt taking precedence over Ctrl
// and Ctrl over Shift; empty when the PC keyboard reports no such key.
std::string KeyString(Named key, int modifiers);

// The extended key string of a scan code.
std::string Extended(std::uint8_t scanCode);

// The key a final character names in CSI 1;m X and SS3 X.
std::optional<Named> KeyForFinal(char final);

// The key a number names in CSI n ~, with the modifiers it implies (rxvt and
// the Linux console send Shift with F3 to F10 as keys of their own).
struct NumberedKey {
  Named key;
  int modifiers;
};
std::optional<NumberedKey> KeyForNumber(int number);

// The character the numeric keypad sends as SS3 X in application mode.
std::optional<char> KeypadCharacter(char final);

// Key string of Alt with a character: letters (either case), digits, minus
// and equals; empty when the PC keyboard has no Alt form for it.
std::string AltKeyString(char character);

}  // namespace terminal::keys
