// What the terminal shows in a cell: a code and the rendition it is drawn
// in, its colours and its attributes apart. The screen's own cells are
// console::Cell; these are the renderer's, as the terminal is to show them.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen_model.h"

namespace terminal {

// A rendition's attributes, as bits that add up.
inline constexpr std::uint8_t kBold = 1;
inline constexpr std::uint8_t kUnderline = 2;
inline constexpr std::uint8_t kBlink = 4;
inline constexpr std::uint8_t kReverse = 8;

// A colour no PC colour is: the terminal's default one.
inline constexpr std::uint8_t kDefaultColour = 0xFF;

struct Rendition {
  std::uint8_t foreground = kDefaultColour;
  std::uint8_t background = kDefaultColour;
  std::uint8_t attributes = 0;
  friend bool operator==(const Rendition&, const Rendition&) = default;
};

struct TerminalCell {
  std::uint8_t code = ' ';
  Rendition rendition;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

using TerminalRow = std::array<TerminalCell, console::kColumns>;
using TerminalRows = std::array<TerminalRow, console::kRows>;

// A screen cell as a terminal with colours shows it.
constexpr TerminalCell InColour(const console::Cell& cell) {
  return {cell.code, {cell.foreground, cell.background, cell.blink ? kBlink : std::uint8_t{0}}};
}

// Whether the two draw a blank alike: a blank shows neither its foreground
// nor bold.
constexpr bool AlikeOnBlanks(const Rendition& a, const Rendition& b) {
  return a.background == b.background && (a.attributes & ~kBold) == (b.attributes & ~kBold);
}

// `rendition` with the foreground and the boldness of `ink`: a blank drawn
// in the pen already set.
constexpr Rendition WithInkOf(Rendition rendition, const Rendition& ink) {
  rendition.foreground = ink.foreground;
  rendition.attributes = static_cast<std::uint8_t>((rendition.attributes & ~kBold) | (ink.attributes & kBold));
  return rendition;
}

}  // namespace terminal
