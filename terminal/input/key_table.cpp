/*
 * Fixed tables, searched from the front, that turn the final character or number of a key sequence
 * into a key or a keypad character. What is not listed gives nullopt, which the decoder turns into
 * no key.
 */
#include "terminal/input/key_table.h"

#include <array>
#include <string_view>

namespace terminal {
namespace {

using console::keys::Key;
using console::keys::kShift;

struct FinalKey {
  char final;
  Key key;
};

constexpr std::array<FinalKey, 11> kFinalKeys = {{
    {'A', Key::kUp}, {'B', Key::kDown}, {'C', Key::kRight}, {'D', Key::kLeft},
    {'H', Key::kHome}, {'F', Key::kEnd},
    {'P', Key::kF1}, {'Q', Key::kF2}, {'R', Key::kF3}, {'S', Key::kF4},
    {'Z', Key::kBackTab},
}};

struct Numbered {
  int number;
  NumberedKey key;
};

// The size must equal the number of rows: a spare element would be zeroed and answer for number 0.
// Several numbers may share a key, as 1 and 7 do for Home.
constexpr std::array<Numbered, 28> kNumberedKeys = {{
    {1, {Key::kHome, 0}},    {2, {Key::kInsert, 0}}, {3, {Key::kDelete, 0}},
    {4, {Key::kEnd, 0}},     {5, {Key::kPageUp, 0}}, {6, {Key::kPageDown, 0}},
    {7, {Key::kHome, 0}},    {8, {Key::kEnd, 0}},
    {11, {Key::kF1, 0}},     {12, {Key::kF2, 0}},    {13, {Key::kF3, 0}},
    {14, {Key::kF4, 0}},     {15, {Key::kF5, 0}},    {17, {Key::kF6, 0}},
    {18, {Key::kF7, 0}},     {19, {Key::kF8, 0}},    {20, {Key::kF9, 0}},
    {21, {Key::kF10, 0}},    {23, {Key::kF11, 0}},   {24, {Key::kF12, 0}},
    {25, {Key::kF3, kShift}}, {26, {Key::kF4, kShift}}, {28, {Key::kF5, kShift}},
    {29, {Key::kF6, kShift}}, {31, {Key::kF7, kShift}}, {32, {Key::kF8, kShift}},
    {33, {Key::kF9, kShift}}, {34, {Key::kF10, kShift}},
}};

// The two strings are paired by position, so they must keep the same length and order: 'p' stands
// at index 7, where the second has '0'.
constexpr std::string_view kKeypadFinals = "MjklmnopqrstuvwxyX";
constexpr std::string_view kKeypadCharacters = "\r*+,-./0123456789=";

}  // namespace

std::optional<Key> KeyForFinal(char final) {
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

}  // namespace terminal
