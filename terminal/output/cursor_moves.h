// The bytes that take the terminal's cursor from where it stands to a screen
// cell: the shortest of a cursor position (CUP) and the relative moves, line
// feeds, reverse indexes, carriage returns, backspaces and column addresses
// (where terminfo has hpa) among them. The terminal takes its output as
// written while the program holds it (no CR added to a line feed), and its
// scrolling region is the whole terminal, so a line feed above the bottom
// row only moves down, and a reverse index below the top row only up.
#pragma once

#include <cstddef>
#include <type_traits>

#include "terminal/output/byte_count.h"
#include "terminal/output/screen_placement.h"
#include "terminal/output/sequences.h"

namespace terminal {

// A cursor position on the screen. Row 0: not known. Column 0 on a known
// row: the terminal waits to wrap after the row's last column, or the column
// is not known; either way a carriage return brings it to the row's start.
struct CursorPlace {
  int row = 0;
  int column = 0;
  friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

// CSI count final; the count left out when it is 1.
template <typename Sink>
void AppendCounted(Sink& out, int count, char final) {
  out += sequences::kControlSequence;
  if (count != 1) sequences::AppendNumber(out, count);
  out += final;
}

class CursorMoves {
 public:
  CursorMoves(ScreenPlacement placement, bool columnAddress)
      : placement_(placement), columnAddress_(columnAddress) {}

  template <typename Sink>
  void Append(Sink& out, CursorPlace from, CursorPlace to) const {
    Way best = Way::kAbsolute;
    std::size_t bestLength = EncodedLength([&](ByteCount& count) { Encode(count, Way::kAbsolute, from, to); });
    if (from.row != 0) {
      for (Way way : {Way::kRelative, Way::kFromRowStart, Way::kToColumn}) {
        // Where the column is not known only a carriage return is sure to
        // end the wait to wrap.
        if (way != Way::kFromRowStart && from.column == 0) continue;
        // Forward, or straight up or down, the relative move is the shorter.
        if (way != Way::kRelative && from.column != 0 && to.column >= from.column) continue;
        if (way == Way::kToColumn && !columnAddress_) continue;
        const std::size_t length = EncodedLength([&](ByteCount& count) { Encode(count, way, from, to); });
        if (length < bestLength) {
          best = way;
          bestLength = length;
        }
      }
    }
    if constexpr (std::is_same_v<Sink, ByteCount>) {
      out.bytes += bestLength;
    } else {
      Encode(out, best, from, to);
    }
  }

  std::size_t Length(CursorPlace from, CursorPlace to) const {
    return EncodedLength([&](ByteCount& count) { Append(count, from, to); });
  }

 private:
  enum class Way { kAbsolute, kRelative, kFromRowStart, kToColumn };

  template <typename Sink>
  void Encode(Sink& out, Way way, CursorPlace from, CursorPlace to) const {
    switch (way) {
      case Way::kAbsolute:
        sequences::AppendShortCursorPosition(out, to.row + placement_.top, to.column + placement_.left);
        return;
      case Way::kRelative:
        Vertical(out, to.row - from.row);
        Horizontal(out, to.column - from.column);
        return;
      case Way::kFromRowStart:
        // The carriage return first: it also ends the wait to wrap.
        out += sequences::kCarriageReturn;
        Vertical(out, to.row - from.row);
        Horizontal(out, to.column + placement_.left - 1);
        return;
      case Way::kToColumn:
        Vertical(out, to.row - from.row);
        if (to.column != from.column) {
          AppendCounted(out, to.column + placement_.left, sequences::kColumnAddressEnd);
        }
        return;
    }
  }

  // Down by line feeds or CSI B, up by reverse indexes or CSI A, whichever
  // is shorter.
  template <typename Sink>
  static void Vertical(Sink& out, int distance) {
    if (distance < 0) {
      const std::size_t counted =
          EncodedLength([&](ByteCount& count) { AppendCounted(count, -distance, sequences::kCursorUp); });
      if (sequences::kReverseIndex.size() * static_cast<std::size_t>(-distance) < counted) {
        for (int i = 0; i < -distance; ++i) out += sequences::kReverseIndex;
      } else {
        AppendCounted(out, -distance, sequences::kCursorUp);
      }
    } else if (distance > 0) {
      const std::size_t counted =
          EncodedLength([&](ByteCount& count) { AppendCounted(count, distance, sequences::kCursorDown); });
      if (static_cast<std::size_t>(distance) <= counted) {
        for (int i = 0; i < distance; ++i) out += sequences::kLineFeed;
      } else {
        AppendCounted(out, distance, sequences::kCursorDown);
      }
    }
  }

  // Forward by CSI C; back by backspaces or CSI D, whichever is shorter.
  template <typename Sink>
  static void Horizontal(Sink& out, int distance) {
    if (distance > 0) {
      AppendCounted(out, distance, sequences::kCursorForward);
    } else if (distance < 0) {
      const std::size_t counted =
          EncodedLength([&](ByteCount& count) { AppendCounted(count, -distance, sequences::kCursorBack); });
      if (static_cast<std::size_t>(-distance) <= counted) {
        for (int i = 0; i < -distance; ++i) out += sequences::kBackspace;
      } else {
        AppendCounted(out, -distance, sequences::kCursorBack);
      }
    }
  }

  ScreenPlacement placement_;
  bool columnAddress_;
};

}  // namespace terminal
