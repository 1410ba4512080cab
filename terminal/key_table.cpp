/*
 * Translates the keys of terminal escape sequences into what a PC keyboard would give. A final
 * character or a number is first looked up as a named key, which `KeyString` then turns, with its
 * modifiers, into a zero byte and a scan code. Keypad characters and Alt with a character skip the
 * named keys and use tables of their own. All tables are constant, and a miss gives an empty
 * result.
 */
#include "terminal/key_table.h"

#include <array>
#include <string_view>

namespace terminal::keys {
namespace {

// Scan codes of a named key alone and with Shift, Ctrl or Alt; 0 where the PC
// keyboard reports nothing. Shift with the grey cursor keys gives the keys
// themselves.
struct ScanCodes {
  std::uint8_t plain, shift, ctrl, alt;
};

// Indexed by the value of `Named`, so the rows must stand in the order of that enum, and a key
// added there needs its row at the same place here.
constexpr std::array<ScanCodes, 23> kScanCodes = {{
    {72, 72, 0, 0},       // Up
    {80, 80, 0, 0},       // Down
    {75, 75, 115, 0},     // Left
    {77, 77, 116, 0},     // Right
    {71, 71, 119, 0},     // Home
    {79, 79, 117, 0},     // End
    {73, 73, 132, 0},     // Page Up
    {81, 81, 118, 0},     // Page Down
    {82, 82, 0, 0},       // Insert
    {83, 83, 0, 0},       // Delete
    {59, 84, 94, 104},    // F1
    {60, 85, 95, 105},
    {61, 86, 96, 106},
    {62, 87, 97, 107},
    {63, 88, 98, 108},
    {64, 89, 99, 109},
    {65, 90, 100, 110},
    {66, 91, 101, 111},
    {67, 92, 102, 112},
    {68, 93, 103, 113},   // F10
    {133, 135, 137, 139}, // F11
    {134, 136, 138, 140}, // F12
    {15, 15, 0, 0},       // Shift with Tab
}};

struct FinalKey {
  char final;
  Named key;
};

constexpr std::array<FinalKey, 11> kFinalKeys = {{
    {'A', Named::kUp}, {'B', Named::kDown}, {'C', Named::kRight}, {'D', Named::kLeft},
    {'H', Named::kHome}, {'F', Named::kEnd},
    {'P', Named::kF1}, {'Q', Named::kF2}, {'R', Named::kF3}, {'S', Named::kF4},
    {'Z', Named::kBackTab},
}};

struct Numbered {
  int number;
  NumberedKey key;
};

// Searched, not indexed, as the numbers have gaps and several may name one key: 1 and 7 are both
// Home. The entry for 25 carries Shift, so `KeyString` gives F3 its scan code 86.
constexpr std::array<Numbered, 28> kNumberedKeys = {{
    {1, {Named::kHome, 0}},    {2, {Named::kInsert, 0}}, {3, {Named::kDelete, 0}},
    {4, {Named::kEnd, 0}},     {5, {Named::kPageUp, 0}}, {6, {Named::kPageDown, 0}},
    {7, {Named::kHome, 0}},    {8, {Named::kEnd, 0}},
    {11, {Named::kF1, 0}},     {12, {Named::kF2, 0}},    {13, {Named::kF3, 0}},
    {14, {Named::kF4, 0}},     {15, {Named::kF5, 0}},    {17, {Named::kF6, 0}},
    {18, {Named::kF7, 0}},     {19, {Named::kF8, 0}},    {20, {Named::kF9, 0}},
    {21, {Named::kF10, 0}},    {23, {Named::kF11, 0}},   {24, {Named::kF12, 0}},
    {25, {Named::kF3, kShift}}, {26, {Named::kF4, kShift}}, {28, {Named::kF5, kShift}},
    {29, {Named::kF6, kShift}}, {31, {Named::kF7, kShift}}, {32, {Named::kF8, kShift}},
    {33, {Named::kF9, kShift}}, {34, {Named::kF10, kShift}},
}};

// Paired by position, so both strings must keep the same length and order: 'p' is at 7, and so is
// '0'.
constexpr std::string_view kKeypadFinals = "MjklmnopqrstuvwxyX";
constexpr std::string_view kKeypadCharacters = "\r*+,-./0123456789=";

struct AltRow {
  std::string_view keys;
  std::uint8_t firstScanCode;
};

// Neighbouring keys have consecutive scan codes, so the first of each row is enough.
constexpr std::array<AltRow, 4> kAltRows = {{
    {"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}, {"1234567890-=", 120},
}};

}  // namespace

std::string Extended(std::uint8_t scanCode) {
  // Built from a character list because the zero byte belongs to the string; read as a C string it
  // would be empty.
  return std::string{'\0', static_cast<char>(scanCode)};
}

std::string KeyString(Named key, int modifiers) {
  const ScanCodes& codes = kScanCodes[static_cast<std::size_t>(key)];
  std::uint8_t code = codes.plain;
  // One column is picked and the others are not tried after it: F1 with Ctrl and Alt gives 104,
  // and Up with Alt gives nothing, not the plain 72.
  if ((modifiers & kAlt) != 0) {
    code = codes.alt;
  } else if ((modifiers & kCtrl) != 0) {
    code = codes.ctrl;
  } else if ((modifiers & kShift) != 0) {
    code = codes.shift;
  }
  return code == 0 ? std::string{} : Extended(code);
}

std::optional<Named> KeyForFinal(char final) {
  for (const FinalKey& entry : kFinalKeys) {
    if (entry.final == final) return entry.key;
  }
  return std::nullopt;
}

std::optional<NumberedKey> KeyForNumber(int number) {
  for (const Numbered& entry : kNumberedKeys) {
    if (entry.number == number) return entry.key;
  }
  return std::nullopt;
}

std::optional<char> KeypadCharacter(char final) {
  std::size_t at = kKeypadFinals.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return kKeypadCharacters[at];
}

std::string AltKeyString(char character) {
  if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  for (const AltRow& row : kAltRows) {
    std::size_t at = row.keys.find(character);
    // 'e' is raised to 'E', at 2 in the first row, and gives 16 + 2 = 18. '=' is at 11 in the last
    // and gives 131.
    if (at != std::string_view::npos) return Extended(static_cast<std::uint8_t>(row.firstScanCode + at));
  }
  return {};
}

}  // namespace terminal::keys
