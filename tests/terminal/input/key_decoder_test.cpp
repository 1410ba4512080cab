/*
 * Feeds terminal input bytes to a KeyDecoder and compares what comes out of an InputQueue with the
 * key strings, clicks and reports expected. Decoding joins the two: bytes and elapsed time go into
 * the decoder, its events into the queue, and Drain turns the queue into a list of plain strings.
 * One table of cases is run whole, byte by byte and as a single stream, so the result may not
 * depend on how input is cut. Further tests cover timeouts, held mouse buttons, awaited cursor
 * reports and other character sets.
 */
#include "terminal/input/key_decoder.h"

#include "terminal/input/input_queue.h"

#include "console/keys.h"
#include "terminal/charset/cp437.h"
#include "terminal/os/iconv_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Keys = std::vector<std::string>;

using namespace console::keys;

// A mouse click or a cursor report among the keys, written so that no key
// string looks like it.
std::string Clicked(console::ClickButton button, int row, int column) {
  // The row comes first here, while an SGR report sends the column first: \x1b[<0;10;5M is
  // expected as row 5, column 10.
  return "click " + std::to_string(static_cast<int>(button)) + " at " + std::to_string(row) + "," +
         std::to_string(column);
}
constexpr auto kLeftButton = console::ClickButton::kLeft;
constexpr auto kMiddleButton = console::ClickButton::kMiddle;
constexpr auto kRightButton = console::ClickButton::kRight;
constexpr auto kWheelUp = console::ClickButton::kWheelUp;
constexpr auto kWheelDown = console::ClickButton::kWheelDown;
std::string Reported(int row, int column) {
  return "cursor at " + std::to_string(row) + "," + std::to_string(column);
}

// The decoder feeding the queue, as the terminal's input has them.
class Decoding {
 public:
  Decoding() = default;
  explicit Decoding(terminal::TextReader reader) : decoder_(std::move(reader)) {}

  void Feed(std::string_view bytes) { queue_.Add(decoder_.Feed(bytes)); }
  // Only time passing can settle input that may be complete or may go on, such as a lone Esc, so
  // the events it frees are queued like those of Feed.
  void TimePassed(std::chrono::milliseconds quiet) { queue_.Add(decoder_.TimePassed(quiet)); }
  bool Pending() const { return decoder_.Pending(); }
  bool HasEvent() const { return !queue_.Empty(); }
  void ForgetPress() { decoder_.ForgetPress(); }
  // Only the queue is told; whether \x1b[1;2R is a report or Shift+F3 is therefore settled there
  // and not in the decoder.
  void ExpectCursorReport() { queue_.ExpectCursorReport(); }
  bool ExpectingCursorReport() const { return queue_.ExpectingCursorReport(); }
  // The events queued so far, described, and taken.
  Keys Drain();

 private:
  terminal::KeyDecoder decoder_;
  terminal::InputQueue queue_;
};

Keys Drain(Decoding& decoder) { return decoder.Drain(); }

// Takes events until Next has none, so the queue is empty afterwards, though a sequence half read
// or a button held stays in the decoder.
Keys Decoding::Drain() {
  Keys keys;
  while (std::optional<terminal::InputEvent> event = queue_.Next()) {
    if (const auto* key = std::get_if<std::string>(&*event)) {
      keys.push_back(key->empty() ? "an empty key string" : *key);
    } else if (const auto* click = std::get_if<console::Click>(&*event)) {
      keys.push_back(Clicked(click->button, click->row, click->column));
    } else if (const auto* report = std::get_if<terminal::CursorReport>(&*event)) {
      keys.push_back(Reported(report->row, report->column));
    } else {
      keys.push_back("attributes");
    }
  }
  return keys;
}

// Feeds the bytes in pieces of `chunk`, the last one shorter if need be: 12 bytes in sevens go in
// as 7 and 5. `chunk` must be above 0 or the loop would not advance. Since no time passes here,
// the input must be complete, and nothing may be pending at the end.
Keys Decode(std::string_view bytes, std::size_t chunk) {
  Decoding decoder;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) decoder.Feed(bytes.substr(at, chunk));
  EXPECT_FALSE(decoder.Pending());
  return Drain(decoder);
}

struct Case {
  // A std::string can hold a zero byte, but a literal with one needs the s suffix, or it would end
  // there.
  std::string bytes;
  Keys keys;
  const char* what;
};

// Modifier numbers are 1 plus a sum of Shift 1, Alt 2, Ctrl 4 and Meta 8. In \x1b[1;7P, 7 - 1 = 6
// is Alt and Ctrl, and Alt wins; in \x1b[1;6D, 5 is Shift and Ctrl, and Ctrl wins. Some literals
// are split after \x1b because a hex digit such as a or 1 would be read as part of the escape. A
// new case must leave nothing unfinished, since the cases are also joined into one stream.
const std::vector<Case>& Cases() {
  // In SGR reports the button number carries flags: 4 for Shift, 16 for Ctrl, 32 for motion and 64
  // for the wheel. So 20 = 16 + 4 is a left click with both modifiers, 81 = 64 + 16 + 1 is the
  // wheel down with Ctrl, and 35 = 32 + 3 is motion with no button. A capital M ends a press, a
  // small m a release.
  static const std::vector<Case> cases = {
      // Plain keys, CSI and SS3 forms (xterm, VTE, tmux, screen).
      {"\x1b[A", {Extended(kUp)}, "Up"},
      {"\x1b[B", {Extended(kDown)}, "Down"},
      {"\x1b[C", {Extended(kRight)}, "Right"},
      {"\x1b[D", {Extended(kLeft)}, "Left"},
      {"\x1bOA", {Extended(kUp)}, "Up, application mode"},
      {"\x1bOD", {Extended(kLeft)}, "Left, application mode"},
      {"\x1b[H", {Extended(kHome)}, "Home"},
      {"\x1b[F", {Extended(kEnd)}, "End"},
      {"\x1bOH", {Extended(kHome)}, "Home, application mode"},
      {"\x1bOF", {Extended(kEnd)}, "End, application mode"},
      {"\x1b[2~", {Extended(kInsert)}, "Insert"},
      {"\x1b[3~", {Extended(kDelete)}, "Delete"},
      {"\x1b[5~", {Extended(kPageUp)}, "Page Up"},
      {"\x1b[6~", {Extended(kPageDown)}, "Page Down"},
      {"\x1bOP", {Extended(kF1)}, "F1"},
      {"\x1bOS", {Extended(kF4)}, "F4"},
      {"\x1b[15~", {Extended(kF5)}, "F5"},
      {"\x1b[17~", {Extended(kF6)}, "F6"},
      {"\x1b[21~", {Extended(kF10)}, "F10"},
      {"\x1b[23~", {Extended(kF11)}, "F11"},
      {"\x1b[24~", {Extended(kF12)}, "F12"},
      {"\x1b[Z", {Extended(kShiftTab)}, "Shift+Tab"},
      {"\x1bOM", {"\r"}, "keypad Enter"},
      {"\x1bOp\x1bOk", {"0", "+"}, "keypad digit and plus, application mode"},
      // Modified keys, m = 1 + bits.
      {"\x1b[1;2P", {Extended(kShiftF1)}, "Shift+F1"},
      {"\x1b[1;2R", {Extended(kShiftF3)}, "Shift+F3, no report expected"},
      {"\x1b[15;2~", {Extended(kShiftF5)}, "Shift+F5"},
      {"\x1b[1;5P", {Extended(kCtrlF1)}, "Ctrl+F1"},
      {"\x1b[21;5~", {Extended(kCtrlF10)}, "Ctrl+F10"},
      {"\x1b[1;3S", {Extended(kAltF4)}, "Alt+F4"},
      {"\x1b[23;2~\x1b[24;2~", {Extended(kShiftF11), Extended(kShiftF12)}, "Shift+F11, Shift+F12"},
      {"\x1b[23;5~\x1b[24;5~", {Extended(kCtrlF11), Extended(kCtrlF12)}, "Ctrl+F11, Ctrl+F12"},
      {"\x1b[23;3~\x1b[24;3~", {Extended(kAltF11), Extended(kAltF12)}, "Alt+F11, Alt+F12"},
      {"\x1b[1;5D", {Extended(kCtrlLeft)}, "Ctrl+Left"},
      {"\x1b[1;5C", {Extended(kCtrlRight)}, "Ctrl+Right"},
      {"\x1b[1;5F", {Extended(kCtrlEnd)}, "Ctrl+End"},
      {"\x1b[6;5~", {Extended(kCtrlPageDown)}, "Ctrl+Page Down"},
      {"\x1b[1;5H", {Extended(kCtrlHome)}, "Ctrl+Home"},
      {"\x1b[5;5~", {Extended(kCtrlPageUp)}, "Ctrl+Page Up"},
      {"\x1b[1;2A", {Extended(kUp)}, "Shift+Up is Up"},
      {"\x1b[1;2H", {Extended(kHome)}, "Shift+Home is Home"},
      {"\x1b[3;2~", {Extended(kDelete)}, "Shift+Delete is Delete"},
      {"\x1b[1;5A", {}, "Ctrl+Up: no PC key"},
      {"\x1b[1;3B", {}, "Alt+Down: no PC key"},
      {"\x1b[2;5~", {}, "Ctrl+Insert: no PC key"},
      {"\x1b[1;7P", {Extended(kAltF1)}, "Ctrl+Alt+F1: Alt wins"},
      {"\x1b[1;6D", {Extended(kCtrlLeft)}, "Ctrl+Shift+Left: Ctrl wins"},
      {"\x1b[15;8~", {Extended(kAltF5)}, "Ctrl+Alt+Shift+F5: Alt wins"},
      {"\x1b[1;9P", {Extended(kAltF1)}, "Meta+F1 as Alt"},
      {"\x1bO2P", {Extended(kShiftF1)}, "Konsole Shift+F1"},
      {"\x1bO5Q", {Extended(kCtrlF2)}, "Konsole Ctrl+F2"},
      // rxvt.
      {"\x1b[11~\x1b[14~", {Extended(kF1), Extended(kF4)}, "rxvt F1, F4"},
      {"\x1b[7~\x1b[8~", {Extended(kHome), Extended(kEnd)}, "rxvt Home, End"},
      {"\x1b[a\x1b[d", {Extended(kUp), Extended(kLeft)}, "rxvt Shift+Up, Shift+Left"},
      {"\x1bOd\x1bOc", {Extended(kCtrlLeft), Extended(kCtrlRight)}, "rxvt Ctrl+Left, Ctrl+Right"},
      {"\x1bOa", {}, "rxvt Ctrl+Up"},
      {"\x1b[7^\x1b[8^", {Extended(kCtrlHome), Extended(kCtrlEnd)}, "rxvt Ctrl+Home, Ctrl+End"},
      {"\x1b[11^\x1b[24^", {Extended(kCtrlF1), Extended(kCtrlF12)}, "rxvt Ctrl+F1, Ctrl+F12"},
      {"\x1b[23$\x1b[2$", {Extended(kShiftF11), Extended(kInsert)}, "rxvt Shift+F11, Shift+Insert"},
      {"\x1b[25~\x1b[34~", {Extended(kShiftF3), Extended(kShiftF10)}, "rxvt Shift+F3, Shift+F10"},
      {"\x1b[25^\x1b[11@", {Extended(kCtrlF3), Extended(kCtrlF1)}, "rxvt Ctrl+Shift+F3, Ctrl+Shift+F1: Ctrl wins"},
      {"\x1b\x1b[11~", {Extended(kAltF1)}, "rxvt Alt+F1"},
      {"\x1b\x1b[A", {}, "rxvt Alt+Up"},
      // Linux console, PuTTY.
      {"\x1b[[A\x1b[[E", {Extended(kF1), Extended(kF5)}, "Linux F1, F5"},
      {"\x1b[1~\x1b[4~", {Extended(kHome), Extended(kEnd)}, "Linux Home, End"},
      // Control bytes.
      {"\x7f\b", {"\b", "\b"}, "both Backspaces"},
      {"\0"s, {Extended(kCtrl2)}, "Ctrl+2"},
      {"\t\r\n", {"\t", "\r", "\n"}, "Tab, Enter, code 10"},
      {"\x01\x03\x1a", {"\x01", "\x03", "\x1a"}, "Ctrl with letters"},
      {"\x1c\x1f", {"\x1c", "\x1f"}, "codes 28 and 31"},
      {" a~Q", {" ", "a", "~", "Q"}, "printable ASCII"},
      // Alt as an Esc prefix.
      {"\x1bq\x1bp", {Extended(kAltQ), Extended(kAltP)}, "Alt+Q, Alt+P"},
      {"\x1b" "a\x1bl", {Extended(kAltA), Extended(kAltL)}, "Alt+A, Alt+L"},
      {"\x1bz\x1bm", {Extended(kAltZ), Extended(kAltM)}, "Alt+Z, Alt+M"},
      {"\x1bQ\x1bM", {Extended(kAltQ), Extended(kAltM)}, "Alt with capitals"},
      {"\x1b" "1\x1b" "9\x1b" "0", {Extended(kAlt1), Extended(kAlt9), Extended(kAlt0)}, "Alt+1, Alt+9, Alt+0"},
      {"\x1b-\x1b=", {Extended(kAltMinus), Extended(kAltEquals)}, "Alt+minus, Alt+equals"},
      {"\x1b,\x1b\x01\x1b\x7f", {}, "Esc with keys that have no Alt form"},
      {"\x1b\x1bx", {"\x1b", Extended(kAltX)}, "Esc, then Alt+X"},
      {"\x1bO\x01", {Extended(kAltO), "\x01"}, "Esc O before a byte no SS3 sequence has: Alt+O"},
      // UTF-8 text.
      {"é£ü", {"\x82", "\x9c", "\x81"}, "accented letters and pound sign"},
      {"░▄▀", {"\xb0", "\xdc", "\xdf"}, "block glyphs"},
      {"\xc2\xa0", {"\xff"}, "no-break space"},
      {"€😀☺", {}, "characters outside the code page"},
      {"\xc1\xa9\xe0\x80\xaf", {}, "overlong forms of ASCII"},
      {"\xe0\x83\xa9\xf0\x80\x83\xa9", {}, "overlong forms of a code page character"},
      {"\x80\xbf", {}, "stray continuation bytes"},
      {"\xc3" "A\xe2\x96" "B", {"A", "B"}, "bad continuation: the byte is read again"},
      {"\xc3\x1b[A", {Extended(kUp)}, "broken character before a sequence"},
      {"\x1b\xc3\xa9x", {"x"}, "Alt with a non-ASCII character"},
      // Sequences that are no keys, swallowed whole.
      {"\x1b[I\x1b[O", {}, "focus in, focus out"},
      {"\x1b[200~hi\x1b[201~", {"h", "i"}, "bracketed paste: only the markers go"},
      {"\x1b[M \xff\xff" "x", {"x"}, "X10 mouse report"},
      {"\x1b[M !!\x1b[M#AB", {}, "X10 mouse press and release that look like text"},
      {"\x1b[32;10;5M\x1b[35;10;5M", {}, "urxvt mouse press and release"},
      // SGR mouse reports: a click once the button is released.
      {"\x1b[<0;10;5M\x1b[<0;10;5m", {Clicked(kLeftButton, 5, 10)}, "SGR left click"},
      {"\x1b[<2;80;25M\x1b[<2;80;25m\x1b[<1;1;1M\x1b[<1;1;1m",
       {Clicked(kRightButton, 25, 80), Clicked(kMiddleButton, 1, 1)},
       "SGR right and middle clicks"},
      {"\x1b[<20;3;2M\x1b[<20;3;2m", {Clicked(kLeftButton, 2, 3)}, "SGR click with Shift and Ctrl"},
      {"\x1b[<0;3;2M\x1b[<32;9;9M\x1b[<0;40;12m", {Clicked(kLeftButton, 2, 3)},
       "SGR click: dragged away, the press counts"},
      {"\x1b[<0;3;2m\x1b[<35;3;2M", {}, "SGR release without a press, motion"},
      {"\x1b[<64;7;4M\x1b[<65;7;4M\x1b[<81;7;4M",
       {Clicked(kWheelUp, 4, 7), Clicked(kWheelDown, 4, 7), Clicked(kWheelDown, 4, 7)},
       "SGR wheel: no release comes"},
      {"\x1b[<0;300;120M\x1b[<0;300;120m", {Clicked(kLeftButton, 120, 300)}, "SGR click far out"},
      {"\x1b[<3;3;2M\x1b[<3;3;2m\x1b[<66;3;2M\x1b[<67;3;2M\x1b[<128;3;2M\x1b[<128;3;2m"
       "\x1b[<130;3;2M\x1b[<130;3;2m",
       {},
       "SGR buttons that click nothing"},
      {"\x1b[<0;10M\x1b[<0;0;5M\x1b[<0;10;5;1M", {}, "broken SGR reports"},
      {"\x1b\x1b[<0;3;2M\x1b\x1b[<0;3;2m", {Clicked(kLeftButton, 2, 3)}, "SGR click with an Esc in front"},
      {"\x1b]11;rgb:0000/0000/0000\a", {}, "OSC ended by BEL"},
      {"\x1b]0;t\xc3\xa9tle\x1b\\x", {"x"}, "OSC ended by ST"},
      {"\x1bP1$r0 q\x1b\\y", {"y"}, "DCS"},
      {"\x1b]0;cut\x1b[B", {Extended(kDown)}, "OSC cut short by a sequence"},
      {"\x1b[99~\x1b[?1;2c\x1b[5;1R", {}, "unknown CSI sequences"},
      {"\x1b[1;\x1b[B", {Extended(kDown)}, "CSI cut short by a sequence"},
      {"\x1b[" + std::string(100, '1') + "~z", {"z"}, "overlong CSI"},
  };
  return cases;
}

TEST(KeyDecoderTest, EveryCaseGivesItsKeysWholeAndByteByByte) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode(c.bytes, c.bytes.size()), c.keys);
    EXPECT_EQ(Decode(c.bytes, 1), c.keys);
  }
}

// Pieces of seven do not line up with the cases, so one piece may end a key and begin another;
// state left over by a case would spoil the next.
TEST(KeyDecoderTest, AllCasesInOneStreamInOddChunks) {
  std::string stream;
  Keys expected;
  for (const Case& c : Cases()) {
    stream += c.bytes;
    expected.insert(expected.end(), c.keys.begin(), c.keys.end());
  }
  EXPECT_EQ(Decode(stream, 7), expected);
}

TEST(KeyDecoderTest, FunctionKeysInEveryForm) {
  struct Name {
    const char* number;
    char final;
  };
  // F1 to F4 share the number 1 and differ in the final letter; from F5 on the number tells the
  // key, with gaps after 15 and 21.
  const Name names[12] = {{"1", 'P'},  {"1", 'Q'},  {"1", 'R'},  {"1", 'S'},  {"15", '~'}, {"17", '~'},
                          {"18", '~'}, {"19", '~'}, {"20", '~'}, {"21", '~'}, {"23", '~'}, {"24", '~'}};
  struct Form {
    int parameter;
    int f1;
    int f11;
  };
  const Form forms[] = {{1, kF1, kF11}, {2, kShiftF1, kShiftF11}, {5, kCtrlF1, kCtrlF11}, {3, kAltF1, kAltF11}};
  for (const Form& form : forms) {
    for (int key = 0; key < 12; ++key) {
      std::string sequence = "\x1b["s + names[key].number + ";" + std::to_string(form.parameter) + names[key].final;
      SCOPED_TRACE(sequence.substr(1));
      // The codes run on from F1 to F10, but F11 and F12 have a base of their own. Key 11 with
      // parameter 5 is \x1b[24;5~ and must give kCtrlF11 + 1.
      int expected = key < 10 ? form.f1 + key : form.f11 + (key - 10);
      EXPECT_EQ(Decode(sequence, sequence.size()), Keys{Extended(static_cast<std::uint8_t>(expected))});
    }
  }
}

TEST(KeyDecoderTest, EveryCodePageCharacterTypesAsItsCode) {
  for (int code = 32; code < 256; ++code) {
    // Byte 127 is a Backspace, and the glyph of code 127 has no code as typed text.
    if (code == 127) continue;
    SCOPED_TRACE(code);
    // Glyphs above ASCII take two or three UTF-8 bytes, fed one at a time: code 130 is é, C3 A9,
    // and must come back as 0x82.
    EXPECT_EQ(Decode(terminal::Cp437Glyph(static_cast<std::uint8_t>(code)), 1),
              Keys{std::string(1, static_cast<char>(code))});
  }
}

TEST(KeyDecoderTest, LoneEscapeNeedsTheFullTimeout) {
  Decoding decoder;
  decoder.Feed("\x1b");
  EXPECT_TRUE(decoder.Pending());
  // At 49 ms the Esc may still be the start of a sequence, so it stays pending and no key is
  // queued.
  decoder.TimePassed(49ms);
  EXPECT_FALSE(decoder.HasEvent());
  EXPECT_TRUE(decoder.Pending());
  decoder.TimePassed(terminal::kEscapeTimeout);
  EXPECT_EQ(Drain(decoder), Keys{"\x1b"});
  EXPECT_FALSE(decoder.Pending());
}

// Two pauses of 49 ms, one after each byte, must not end the sequence. Were it given up in the
// second pause, the CSI would be dropped and the A typed as a letter.
TEST(KeyDecoderTest, SequenceSplitBeforeTheTimeoutStaysOneKey) {
  Decoding decoder;
  decoder.Feed("\x1b");
  decoder.TimePassed(49ms);
  decoder.Feed("[");
  decoder.TimePassed(49ms);
  decoder.Feed("A");
  EXPECT_EQ(Drain(decoder), Keys{Extended(kUp)});
}

TEST(KeyDecoderTest, TimeoutEndsWhatIsUnfinished) {
  struct Unfinished {
    std::string bytes;
    Keys keys;
    const char* what;
  };
  // What can stand as a key becomes one, such as each Esc, or Esc P and Esc O, which also open a
  // DCS and an SS3 sequence but count as Alt+P and Alt+O. What cannot, a CSI, an OSC or a
  // character cut off, is dropped without a key.
  const std::vector<Unfinished> cases = {
      {"\x1b\x1b", {"\x1b", "\x1b"}, "two Escs"},
      {"\x1b[1;5", {}, "CSI without final"},
      {"\x1b\x1b[", {"\x1b"}, "Esc, then CSI without final"},
      {"\xe2\x96", {}, "half a character"},
      {"\x1b]0;title", {}, "OSC without end"},
      {"\x1bP", {Extended(kAltP)}, "Alt+P"},
      {"\x1bO", {Extended(kAltO)}, "Alt+O"},
  };
  for (const Unfinished& c : cases) {
    SCOPED_TRACE(c.what);
    Decoding decoder;
    decoder.Feed(c.bytes);
    EXPECT_TRUE(decoder.Pending());
    decoder.TimePassed(terminal::kEscapeTimeout);
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(Drain(decoder), c.keys);
    decoder.Feed("A");  // decoding starts afresh
    EXPECT_EQ(Drain(decoder), Keys{"A"});
  }
}

// A terminal that sends a mouse report in two pieces, the second after the
// timeout: the rest is no text, wherever the report was cut after its "<".
TEST(KeyDecoderTest, RestOfAMouseReportGivenUpOnIsNoText) {
  const std::string report = "\x1b[<0;30;16M";
  for (std::size_t cut = 3; cut < report.size(); ++cut) {
    SCOPED_TRACE(cut);
    Decoding decoder;
    decoder.Feed("a" + report.substr(0, cut));
    decoder.TimePassed(terminal::kEscapeTimeout);
    // The decoder no longer waits, yet has to remember that a report was given up, or the digits
    // and semicolons fed next would be typed as text.
    EXPECT_FALSE(decoder.Pending());
    decoder.Feed(report.substr(cut));
    decoder.Feed("b");
    EXPECT_EQ(Drain(decoder), (Keys{"a", "b"}));
  }
  // What follows a cut report and is none of it is read as ever.
  Decoding decoder;
  decoder.Feed("\x1b[<0;3");
  decoder.TimePassed(terminal::kEscapeTimeout);
  // The x ends the skipping, so the 1 after it is text although a digit could belong to a report.
  decoder.Feed("x1\x1b[A");
  EXPECT_EQ(Drain(decoder), (Keys{"x", "1", Extended(kUp)}));
}

TEST(KeyDecoderTest, ClickTakesItsPlaceAtItsRelease) {
  Decoding decoder;
  // The left press at column 3, row 2 is held while b is typed. The right release has no press to
  // match and gives nothing; the left release makes the click, after b and at the place of the
  // press, not at 5,5. The last press has no release yet, so it adds nothing to the list.
  decoder.Feed("a\x1b[<0;3;2Mb\x1b[<2;4;4m\x1b[<0;5;5m\x1b[<0;7;7M");
  EXPECT_EQ(Drain(decoder), (Keys{"a", "b", Clicked(kLeftButton, 2, 3)}));

  // The press still held comes out as a click when it is released.
  decoder.Feed("\x1b[<0;8;8m");
  EXPECT_EQ(Drain(decoder), Keys{Clicked(kLeftButton, 7, 7)});

  // A press forgotten gives no click at its release.
  decoder.Feed("\x1b[<0;3;2M");
  decoder.ForgetPress();
  decoder.Feed("\x1b[<0;3;2m");
  EXPECT_EQ(Drain(decoder), Keys{});
}

// Every report is one until the attributes close the answers; xterm's
// Shift+F3 has the same form, and is a key again afterwards.
TEST(KeyDecoderTest, ExpectedCursorReportIsNoKey) {
  Decoding decoder;
  decoder.ExpectCursorReport();
  decoder.Feed("a\x1b[12;4");
  // The report arrives in two pieces, 12;4 and 0R, and must still read as row 12, column 40.
  decoder.Feed("0Rb\x1b[1;2R\x1b[?64;1;2");
  // The c completes the attributes and ends the waiting, so the same \x1b[1;2R that was a report a
  // moment ago is now Shift+F3.
  decoder.Feed("c\x1b[1;2R");
  EXPECT_EQ(Drain(decoder), (Keys{"a", Reported(12, 40), "b", Reported(1, 2), "attributes", Extended(kShiftF3)}));
  EXPECT_FALSE(decoder.ExpectingCursorReport());

  decoder.Feed("\x1b[?1;2c\x1b[1;2R");
  EXPECT_EQ(Drain(decoder), Keys{Extended(kShiftF3)}) << "attributes unasked for are no key";
}

}  // namespace

namespace {

// Feeds a byte at a time, so characters of several bytes are split; as in Decode, the input must
// end complete.
Keys DecodeIn(const std::string& characterSet, std::string_view bytes) {
  Decoding decoder{terminal::TextReader(characterSet, terminal::tty::OpenConverter)};
  for (char byte : bytes) decoder.Feed(std::string_view(&byte, 1));
  EXPECT_FALSE(decoder.Pending());
  return Drain(decoder);
}

// The same byte means different things in each set. E9 alone is é in Latin-1 and gives 0x82, but
// ASCII has no byte above 7F, so there it types nothing. In EUC-JP, A1 EB is the degree sign, code
// F8, while A1 A1 is the wide space, which the code page lacks, so nothing stands between y and z.
TEST(KeyDecoderTest, TextInTheTerminalsCharacterSet) {
  // Latin-1: é ü £ as their code page codes; keys and Alt+letter as ever.
  EXPECT_EQ(DecodeIn("ISO-8859-1", "a\xE9\xFC\x1b[A\xA3\x1b" "b"),
            (Keys{"a", "\x82", "\x81", Extended(kUp), "\x9C", Extended(kAltB)}));
  // Alt with a character outside ASCII is no key; what follows is.
  EXPECT_EQ(DecodeIn("ISO-8859-1", "\x1b\xE9z"), Keys{"z"});
  // ASCII: UTF-8 bytes type nothing.
  EXPECT_EQ(DecodeIn("ANSI_X3.4-1968", "c\xC3\xA9\xE9" "d"), (Keys{"c", "d"}));
  // EUC-JP: a two-byte character fed a byte at a time.
  EXPECT_EQ(DecodeIn("EUC-JP", "x\xA1\xEBy\xA1\xA1z"), (Keys{"x", "\xF8", "y", "z"}));
}

}  // namespace
