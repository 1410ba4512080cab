// Every control sequence the program sends to the terminal, each named once.
#pragma once

#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

namespace terminal::sequences {

inline constexpr std::string_view kControlSequence = "\x1b[";  // CSI, the start of most of them
inline constexpr std::string_view kCancel = "\x18";  // CAN: abandons a sequence cut off mid-way
inline constexpr std::string_view kBell = "\a";
// While the program holds the terminal it takes its output as written: a
// line feed moves down a row in the same column (at the foot of the
// scrolling region it scrolls), and every line end is CR LF.
inline constexpr char kBackspace = '\b';       // one column back, as CSI D does
inline constexpr char kCarriageReturn = '\r';  // to the row's first column
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kLineFeed = "\n";

// Synchronized update: the terminal shows what comes in between at once.
inline constexpr std::string_view kBeginUpdate = "\x1b[?2026h";
inline constexpr std::string_view kEndUpdate = "\x1b[?2026l";

inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
inline constexpr std::string_view kUserCursorShape = "\x1b[0 q";  // the shape the user chose
inline constexpr std::string_view kBlockCursor = "\x1b[1 q";
inline constexpr std::string_view kUnderlineCursor = "\x1b[3 q";

// Mouse button reports (1000), in the SGR encoding (1006): CSI < button ;
// column ; row M for a press, m for a release. The encoding goes on first
// and off last, so that no report comes in the older, text-like one. Two
// sequences: some terminals (libvterm) carry out only the first mode of one.
inline constexpr std::string_view kMouseReportsOn = "\x1b[?1006h\x1b[?1000h";
inline constexpr std::string_view kMouseReportsOff = "\x1b[?1000l\x1b[?1006l";

inline constexpr std::string_view kCursorHome = "\x1b[H";
inline constexpr std::string_view kClearScreen = "\x1b[2J";
// Erasing leaves the cursor where it is. Erased cells take the current
// background where the terminal erases in colour (terminfo bce), else its
// default one.
inline constexpr std::string_view kEraseToRowEnd = "\x1b[K";  // EL
inline constexpr char kEraseCharactersEnd = 'X';               // ECH: CSI count X
// REP: CSI count b writes the character just written count times more. It
// must follow the character at once: a move or an SGR in between makes
// xterm and VTE ignore it.
inline constexpr char kRepeatEnd = 'b';

// Relative cursor moves, CSI count A to D; a count of 1 can be left out.
// They stop at the terminal's edges and never scroll.
inline constexpr char kCursorUp = 'A';
inline constexpr char kCursorDown = 'B';
inline constexpr char kCursorForward = 'C';
inline constexpr char kCursorBack = 'D';
// One row up (RI); at the top of the scrolling region it scrolls down.
inline constexpr std::string_view kReverseIndex = "\x1bM";
// To a column of the row (CHA, terminfo's hpa): CSI column G.
inline constexpr char kColumnAddressEnd = 'G';
// The answer comes as CSI row ; column R.
inline constexpr std::string_view kAskCursorPosition = "\x1b[6n";
// Primary device attributes (DA), answered as CSI ? attributes c by every
// terminal that answers anything, after the queries sent before it.
inline constexpr std::string_view kAskDeviceAttributes = "\x1b[c";

// What a command can leave set, each undone when the terminal comes back:
// the normal screen rather than the alternate one (first: leaving it also
// restores the cursor saved on the way in, with some of its modes), the
// whole screen scrolling, positions from the top left corner, characters
// overwriting, lines wrapping, G0 the ASCII set, the cursor keys and the
// keypad sending their normal codes, as the program leaves them, the
// screen not in reverse video (DECSCNM), which the restore on every way out
// also sets, and the character sets and focus reports of
// kCharacterSetsAndFocus.
inline constexpr std::string_view kNormalScreen = "\x1b[?1049l";
inline constexpr std::string_view kWholeScreenScrolls = "\x1b[r";
inline constexpr std::string_view kOriginModeOff = "\x1b[?6l";
inline constexpr std::string_view kInsertModeOff = "\x1b[4l";
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";
inline constexpr std::string_view kAsciiCharacterSet = "\x1b(B";
inline constexpr std::string_view kNormalCursorKeys = "\x1b[?1l";
inline constexpr std::string_view kNumericKeypad = "\x1b>";
inline constexpr std::string_view kNormalVideo = "\x1b[?5l";
// A shift-out (SO) left after G1 was made the line-drawing set turns every
// letter into a line; and a terminal left reporting focus types its reports
// into the shell. Reset after a command and on every way out: G0 in use
// (SI), G0 and G1 the ASCII set, no focus reports.
inline constexpr std::string_view kShiftIn = "\x0f";
inline constexpr std::string_view kAsciiCharacterSetG1 = "\x1b)B";
inline constexpr std::string_view kFocusReportsOff = "\x1b[?1004l";
inline constexpr std::string_view kCharacterSetsAndFocus[] = {
    kShiftIn, kAsciiCharacterSet, kAsciiCharacterSetG1, kFocusReportsOff};
// The first of them move the cursor too: leaving the alternate screen
// restores the cursor saved on the way in, the scroll region and origin
// mode home it.
inline constexpr std::size_t kResetsMovingTheCursor = 3;
inline constexpr std::string_view kModesCommandsLeave[] = {
    kNormalScreen,     kWholeScreenScrolls, kOriginModeOff, kInsertModeOff,
    kAutowrapOn,       kNormalCursorKeys,   kNumericKeypad, kNormalVideo,
    kShiftIn,          kAsciiCharacterSet,  kAsciiCharacterSetG1, kFocusReportsOff,
};

// Appends the resets of kModesCommandsLeave that move the cursor, or the
// others.
inline void AppendCommandResets(std::string& out, bool movingTheCursor) {
  const std::size_t first = movingTheCursor ? 0 : kResetsMovingTheCursor;
  const std::size_t end = movingTheCursor ? kResetsMovingTheCursor : std::size(kModesCommandsLeave);
  for (std::size_t reset = first; reset < end; ++reset) out += kModesCommandsLeave[reset];
}

// Select graphic rendition (SGR): CSI parameters m.
inline constexpr char kRenditionEnd = 'm';
inline constexpr std::string_view kResetRendition = "\x1b[0m";
inline constexpr int kReset = 0;
inline constexpr int kBoldOn = 1;
inline constexpr int kUnderlineOn = 4;
inline constexpr int kBlinkOn = 5;
inline constexpr int kReverseOn = 7;
inline constexpr int kBlinkOff = 25;
inline constexpr int kForeground = 30;        // + ANSI colour 0-7
inline constexpr int kBrightForeground = 90;  // + ANSI colour 0-7
inline constexpr int kBackground = 40;        // + ANSI colour 0-7
inline constexpr int kRgbForeground = 38;     // ;2;red;green;blue or ;5;entry
inline constexpr int kRgbBackground = 48;
inline constexpr int kRgbColour = 2;
inline constexpr int kTableColour = 5;  // an entry of the 256-colour table

// The appends write into any sink that takes string_views: a std::string,
// or a ByteCount that only counts.
template <typename Sink>
void AppendNumber(Sink& out, int number) {
  if constexpr (requires { out.AddNumber(number); }) {
    out.AddNumber(number);  // a sink that only counts
  } else {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    out += std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
  }
}

// The scrolling region (DECSTBM): CSI top ; bottom r. Setting it homes the
// cursor.
inline constexpr char kScrollRegionEnd = 'r';

inline void AppendScrollRegion(std::string& out, int top, int bottom) {
  out += kControlSequence;
  AppendNumber(out, top);
  out += ';';
  AppendNumber(out, bottom);
  out += kScrollRegionEnd;
}

// Cursor position (CUP): CSI row ; column H.
inline constexpr char kCursorPositionEnd = 'H';

template <typename Sink>
void AppendCursorPosition(Sink& out, int row, int column) {
  out += kControlSequence;
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, column);
  out += kCursorPositionEnd;
}

// The shortest form of the same: CSI H for the home cell, CSI row H for
// column 1.
template <typename Sink>
void AppendShortCursorPosition(Sink& out, int row, int column) {
  out += kControlSequence;
  if (row != 1 || column != 1) AppendNumber(out, row);
  if (column != 1) {
    out += ';';
    AppendNumber(out, column);
  }
  out += kCursorPositionEnd;
}

}  // namespace terminal::sequences
