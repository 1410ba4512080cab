/*
 * Feeds terminal bytes to KeyDecoder and compares the keys that come out, each a string of one
 * code page byte or a zero byte and a scan code. A shared table is decoded whole, byte by byte and
 * as one joined stream, so a result that depends on where the input is split shows up. Other tests
 * generate function key sequences, go through the code page, or drive a decoder directly where
 * elapsed time or an expected cursor report matters. Time enters only through TimePassed, so
 * nothing here sleeps.
 */
#include "terminal/key_decoder.h"

#include "terminal/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Keys = std::vector<std::string>;

// The braces make a two-character string, so the leading zero byte is kept: Ext(72) is the bytes
// 00 48. Codes above 127, such as 133, need the cast to fit a char.
std::string Ext(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// Empties the decoder's queue, so a later call on the same decoder returns only keys decoded
// since.
Keys Drain(terminal::KeyDecoder& decoder) {
  Keys keys;
  while (std::optional<std::string> key = decoder.NextKey()) keys.push_back(*key);
  return keys;
}

// The chunk must be above 0, or the loop would not advance. The last piece may be shorter, as
// substr stops at the end of the bytes.
Keys Decode(std::string_view bytes, std::size_t chunk) {
  terminal::KeyDecoder decoder;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) decoder.Feed(bytes.substr(at, chunk));
  // No time passes here, so the bytes must be complete in themselves. A lone Esc at the end would
  // still be pending and fail; such input belongs in the timeout tests.
  EXPECT_FALSE(decoder.Pending());
  return Drain(decoder);
}

// Keys are listed in the order typed; an empty list means that the bytes are swallowed without
// typing anything.
struct Case {
  std::string bytes;
  Keys keys;
  const char* what;
};

// Rows must end complete and must not depend on their neighbours, because one test joins them all
// without a gap. In the modifier field, 1 is added to the sum of Shift 1, Alt 2, Ctrl 4 and Meta
// 8. So 7 is 1 + 2 + 4, Ctrl+Alt, and with F1 gives Alt+F1, code 104, since Alt wins.
const std::vector<Case>& Cases() {
  // A hex escape runs on over every hex digit after it, so literals are split where one follows,
  // as between \x1b and a. The row for the zero byte needs the s suffix, since a plain literal
  // would end at that byte and give an empty string.
  static const std::vector<Case> cases = {
      // Plain keys, CSI and SS3 forms (xterm, VTE, tmux, screen).
      {"\x1b[A", {Ext(72)}, "Up"},
      {"\x1b[B", {Ext(80)}, "Down"},
      {"\x1b[C", {Ext(77)}, "Right"},
      {"\x1b[D", {Ext(75)}, "Left"},
      {"\x1bOA", {Ext(72)}, "Up, application mode"},
      {"\x1bOD", {Ext(75)}, "Left, application mode"},
      {"\x1b[H", {Ext(71)}, "Home"},
      {"\x1b[F", {Ext(79)}, "End"},
      {"\x1bOH", {Ext(71)}, "Home, application mode"},
      {"\x1bOF", {Ext(79)}, "End, application mode"},
      {"\x1b[2~", {Ext(82)}, "Insert"},
      {"\x1b[3~", {Ext(83)}, "Delete"},
      {"\x1b[5~", {Ext(73)}, "Page Up"},
      {"\x1b[6~", {Ext(81)}, "Page Down"},
      {"\x1bOP", {Ext(59)}, "F1"},
      {"\x1bOS", {Ext(62)}, "F4"},
      {"\x1b[15~", {Ext(63)}, "F5"},
      {"\x1b[17~", {Ext(64)}, "F6"},
      {"\x1b[21~", {Ext(68)}, "F10"},
      {"\x1b[23~", {Ext(133)}, "F11"},
      {"\x1b[24~", {Ext(134)}, "F12"},
      {"\x1b[Z", {Ext(15)}, "Shift+Tab"},
      {"\x1bOM", {"\r"}, "keypad Enter"},
      {"\x1bOp\x1bOk", {"0", "+"}, "keypad digit and plus, application mode"},
      // Modified keys, m = 1 + bits.
      {"\x1b[1;2P", {Ext(84)}, "Shift+F1"},
      {"\x1b[1;2R", {Ext(86)}, "Shift+F3, no report expected"},
      {"\x1b[15;2~", {Ext(88)}, "Shift+F5"},
      {"\x1b[1;5P", {Ext(94)}, "Ctrl+F1"},
      {"\x1b[21;5~", {Ext(103)}, "Ctrl+F10"},
      {"\x1b[1;3S", {Ext(107)}, "Alt+F4"},
      {"\x1b[23;2~\x1b[24;2~", {Ext(135), Ext(136)}, "Shift+F11, Shift+F12"},
      {"\x1b[23;5~\x1b[24;5~", {Ext(137), Ext(138)}, "Ctrl+F11, Ctrl+F12"},
      {"\x1b[23;3~\x1b[24;3~", {Ext(139), Ext(140)}, "Alt+F11, Alt+F12"},
      {"\x1b[1;5D", {Ext(115)}, "Ctrl+Left"},
      {"\x1b[1;5C", {Ext(116)}, "Ctrl+Right"},
      {"\x1b[1;5F", {Ext(117)}, "Ctrl+End"},
      {"\x1b[6;5~", {Ext(118)}, "Ctrl+Page Down"},
      {"\x1b[1;5H", {Ext(119)}, "Ctrl+Home"},
      {"\x1b[5;5~", {Ext(132)}, "Ctrl+Page Up"},
      {"\x1b[1;2A", {Ext(72)}, "Shift+Up is Up"},
      {"\x1b[1;2H", {Ext(71)}, "Shift+Home is Home"},
      {"\x1b[3;2~", {Ext(83)}, "Shift+Delete is Delete"},
      {"\x1b[1;5A", {}, "Ctrl+Up: no PC key"},
      {"\x1b[1;3B", {}, "Alt+Down: no PC key"},
      {"\x1b[2;5~", {}, "Ctrl+Insert: no PC key"},
      {"\x1b[1;7P", {Ext(104)}, "Ctrl+Alt+F1: Alt wins"},
      {"\x1b[1;6D", {Ext(115)}, "Ctrl+Shift+Left: Ctrl wins"},
      {"\x1b[15;8~", {Ext(108)}, "Ctrl+Alt+Shift+F5: Alt wins"},
      {"\x1b[1;9P", {Ext(104)}, "Meta+F1 as Alt"},
      {"\x1bO2P", {Ext(84)}, "Konsole Shift+F1"},
      {"\x1bO5Q", {Ext(95)}, "Konsole Ctrl+F2"},
      // rxvt.
      {"\x1b[11~\x1b[14~", {Ext(59), Ext(62)}, "rxvt F1, F4"},
      {"\x1b[7~\x1b[8~", {Ext(71), Ext(79)}, "rxvt Home, End"},
      {"\x1b[a\x1b[d", {Ext(72), Ext(75)}, "rxvt Shift+Up, Shift+Left"},
      {"\x1bOd\x1bOc", {Ext(115), Ext(116)}, "rxvt Ctrl+Left, Ctrl+Right"},
      {"\x1bOa", {}, "rxvt Ctrl+Up"},
      {"\x1b[7^\x1b[8^", {Ext(119), Ext(117)}, "rxvt Ctrl+Home, Ctrl+End"},
      {"\x1b[11^\x1b[24^", {Ext(94), Ext(138)}, "rxvt Ctrl+F1, Ctrl+F12"},
      {"\x1b[23$\x1b[2$", {Ext(135), Ext(82)}, "rxvt Shift+F11, Shift+Insert"},
      {"\x1b[25~\x1b[34~", {Ext(86), Ext(93)}, "rxvt Shift+F3, Shift+F10"},
      {"\x1b[25^\x1b[11@", {Ext(96), Ext(94)}, "rxvt Ctrl+Shift+F3, Ctrl+Shift+F1: Ctrl wins"},
      {"\x1b\x1b[11~", {Ext(104)}, "rxvt Alt+F1"},
      {"\x1b\x1b[A", {}, "rxvt Alt+Up"},
      // Linux console, PuTTY.
      {"\x1b[[A\x1b[[E", {Ext(59), Ext(63)}, "Linux F1, F5"},
      {"\x1b[1~\x1b[4~", {Ext(71), Ext(79)}, "Linux Home, End"},
      // Control bytes.
      {"\x7f\b", {"\b", "\b"}, "both Backspaces"},
      {"\0"s, {Ext(3)}, "Ctrl+2"},
      {"\t\r\n", {"\t", "\r", "\n"}, "Tab, Enter, code 10"},
      {"\x01\x03\x1a", {"\x01", "\x03", "\x1a"}, "Ctrl with letters"},
      {"\x1c\x1f", {"\x1c", "\x1f"}, "codes 28 and 31"},
      {" a~Q", {" ", "a", "~", "Q"}, "printable ASCII"},
      // Alt as an Esc prefix.
      {"\x1bq\x1bp", {Ext(16), Ext(25)}, "Alt+Q, Alt+P"},
      {"\x1b" "a\x1bl", {Ext(30), Ext(38)}, "Alt+A, Alt+L"},
      {"\x1bz\x1bm", {Ext(44), Ext(50)}, "Alt+Z, Alt+M"},
      {"\x1bQ\x1bM", {Ext(16), Ext(50)}, "Alt with capitals"},
      {"\x1b" "1\x1b" "9\x1b" "0", {Ext(120), Ext(128), Ext(129)}, "Alt+1, Alt+9, Alt+0"},
      {"\x1b-\x1b=", {Ext(130), Ext(131)}, "Alt+minus, Alt+equals"},
      {"\x1b,\x1b\x01\x1b\x7f", {}, "Esc with keys that have no Alt form"},
      {"\x1b\x1bx", {"\x1b", Ext(45)}, "Esc, then Alt+X"},
      {"\x1bO\x01", {Ext(24), "\x01"}, "Esc O before a byte no SS3 sequence has: Alt+O"},
      // UTF-8 text.
      {"é£ü", {"\x82", "\x9c", "\x81"}, "accented letters and pound sign"},
      {"░▄▀", {"\xb0", "\xdc", "\xdf"}, "block glyphs"},
      {"\xc2\xa0", {"\xff"}, "no-break space"},
      {"€😀☺", {}, "characters outside the code page"},
      {"\xc1\xa9\xe0\x80\xaf", {}, "overlong forms of ASCII"},
      {"\xe0\x83\xa9\xf0\x80\x83\xa9", {}, "overlong forms of a code page character"},
      {"\x80\xbf", {}, "stray continuation bytes"},
      {"\xc3" "A\xe2\x96" "B", {"A", "B"}, "bad continuation: the byte is read again"},
      {"\xc3\x1b[A", {Ext(72)}, "broken character before a sequence"},
      {"\x1b\xc3\xa9x", {"x"}, "Alt with a non-ASCII character"},
      // Sequences that are no keys, swallowed whole.
      {"\x1b[I\x1b[O", {}, "focus in, focus out"},
      {"\x1b[200~hi\x1b[201~", {"h", "i"}, "bracketed paste: only the markers go"},
      {"\x1b[<0;10;5M\x1b[<0;10;5m", {}, "SGR mouse press and release"},
      {"\x1b[M \xff\xff" "x", {"x"}, "X10 mouse report"},
      {"\x1b]11;rgb:0000/0000/0000\a", {}, "OSC ended by BEL"},
      {"\x1b]0;t\xc3\xa9tle\x1b\\x", {"x"}, "OSC ended by ST"},
      {"\x1bP1$r0 q\x1b\\y", {"y"}, "DCS"},
      {"\x1b]0;cut\x1b[B", {Ext(80)}, "OSC cut short by a sequence"},
      {"\x1b[99~\x1b[?1;2c\x1b[5;1R", {}, "unknown CSI sequences"},
      {"\x1b[1;\x1b[B", {Ext(80)}, "CSI cut short by a sequence"},
      {"\x1b[" + std::string(100, '1') + "~z", {"z"}, "overlong CSI"},
  };
  return cases;
}

TEST(KeyDecoderTest, EveryCaseGivesItsKeysWholeAndByteByByte) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode(c.bytes, c.bytes.size()), c.keys);
    // One byte per Feed makes the decoder carry its state across every possible split, inside
    // UTF-8 characters as well as sequences.
    EXPECT_EQ(Decode(c.bytes, 1), c.keys);
  }
}

// State left over from one row would spoil the keys of the next, which a fresh decoder for each
// row cannot show. Pieces of seven bytes also mix the end of one row with the start of another.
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
  // The numbers skip 16 and 22, so they are listed rather than computed. F1 to F4 are told apart
  // by their final letter, the others by their number before the tilde.
  const Name names[12] = {{"1", 'P'},  {"1", 'Q'},  {"1", 'R'},  {"1", 'S'},  {"15", '~'}, {"17", '~'},
                          {"18", '~'}, {"19", '~'}, {"20", '~'}, {"21", '~'}, {"23", '~'}, {"24", '~'}};
  // F11 needs its own base because its codes do not follow F10: unmodified, F10 is 68 and F11 is
  // 133.
  struct Form {
    int parameter;
    int f1;
    int f11;
  };
  // Parameter 1 states that no modifier is held and must give the same codes as the plain key; 2
  // is Shift, 5 Ctrl and 3 Alt.
  const Form forms[] = {{1, 59, 133}, {2, 84, 135}, {5, 94, 137}, {3, 104, 139}};
  for (const Form& form : forms) {
    for (int key = 0; key < 12; ++key) {
      std::string sequence = "\x1b["s + names[key].number + ";" + std::to_string(form.parameter) + names[key].final;
      // Leaves out the Esc byte, so that a failure message prints readably.
      SCOPED_TRACE(sequence.substr(1));
      // For Alt+F5, key is 4 and the code 104 + 4 = 108; for Ctrl+F12, key is 11 and the code 137
      // + 1 = 138.
      int expected = key < 10 ? form.f1 + key : form.f11 + (key - 10);
      EXPECT_EQ(Decode(sequence, sequence.size()), Keys{Ext(expected)});
    }
  }
}

TEST(KeyDecoderTest, EveryCodePageCharacterTypesAsItsCode) {
  // The counter is an int because an 8-bit one could not reach 256 and the loop would not end.
  for (int code = 32; code < 256; ++code) {
    // A 7F byte comes out as Backspace, code 8, and not as itself.
    if (code == 127) continue;
    SCOPED_TRACE(code);
    // A round trip: code 220 becomes the glyph ▄, three bytes in UTF-8 fed singly, and must come
    // back as the one byte DC.
    EXPECT_EQ(Decode(terminal::Cp437Glyph(static_cast<std::uint8_t>(code)), 1),
              Keys{std::string(1, static_cast<char>(code))});
  }
}

TEST(KeyDecoderTest, LoneEscapeNeedsTheFullTimeout) {
  terminal::KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_TRUE(decoder.Pending());
  decoder.TimePassed(49ms);
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_TRUE(decoder.Pending());
  // Passes a full timeout rather than the remainder, so this test does not settle whether
  // successive waits add up.
  decoder.TimePassed(terminal::kEscapeTimeout);
  EXPECT_EQ(Drain(decoder), Keys{"\x1b"});
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoderTest, SequenceSplitBeforeTheTimeoutStaysOneKey) {
  terminal::KeyDecoder decoder;
  decoder.Feed("\x1b");
  decoder.TimePassed(49ms);
  decoder.Feed("[");
  // The two waits come to 98 ms, more than the timeout, yet neither reaches it alone. Quiet before
  // the bracket must not count towards quiet after it.
  decoder.TimePassed(49ms);
  decoder.Feed("A");
  EXPECT_EQ(Drain(decoder), Keys{Ext(72)});
}

TEST(KeyDecoderTest, TimeoutEndsWhatIsUnfinished) {
  struct Unfinished {
    std::string bytes;
    Keys keys;
    const char* what;
  };
  // What can stand as a key is kept and the rest dropped. Esc P could open a DCS string, but once
  // quiet follows it is Alt+P; in Esc Esc [ the first Esc is a key and the unfinished CSI goes.
  const std::vector<Unfinished> cases = {
      {"\x1b\x1b", {"\x1b", "\x1b"}, "two Escs"},
      {"\x1b[1;5", {}, "CSI without final"},
      {"\x1b\x1b[", {"\x1b"}, "Esc, then CSI without final"},
      {"\xe2\x96", {}, "half a character"},
      {"\x1b]0;title", {}, "OSC without end"},
      {"\x1bP", {Ext(25)}, "Alt+P"},
      {"\x1bO", {Ext(24)}, "Alt+O"},
  };
  for (const Unfinished& c : cases) {
    SCOPED_TRACE(c.what);
    terminal::KeyDecoder decoder;
    decoder.Feed(c.bytes);
    // Without this check a row could pass with input that was already settled before the timeout.
    EXPECT_TRUE(decoder.Pending());
    decoder.TimePassed(terminal::kEscapeTimeout);
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(Drain(decoder), c.keys);
    // Had the parameters of the unfinished 1;5 survived, this A would complete Ctrl+Up and type
    // nothing.
    decoder.Feed("A");  // decoding starts afresh
    EXPECT_EQ(Drain(decoder), Keys{"A"});
  }
}

TEST(KeyDecoderTest, ExpectedCursorReportIsNoKey) {
  terminal::KeyDecoder decoder;
  decoder.ExpectCursorReport(true);
  // The split falls inside the column, so the 4 must be kept and joined with the 0 of the next
  // Feed to make 40.
  decoder.Feed("a\x1b[12;4");
  decoder.Feed("0Rb");
  EXPECT_EQ(Drain(decoder), (Keys{"a", "b"}));
  EXPECT_EQ(decoder.TakeCursorReport(), std::make_pair(12, 40));
  // Taking a report removes it, so the same answer is not delivered twice.
  EXPECT_EQ(decoder.TakeCursorReport(), std::nullopt);

  // The expectation stays on after a report until it is switched off; no new call is needed for
  // this second one.
  decoder.Feed("\x1b[1;2R");  // xterm's Shift+F3 has the same form
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeCursorReport(), std::make_pair(1, 2));

  decoder.ExpectCursorReport(false);
  // With no report expected, the first sequence is Shift+F3, code 86. The second has the form of a
  // report but matches no key, so it yields neither a key nor a report.
  decoder.Feed("\x1b[1;2R\x1b[12;40R");
  EXPECT_EQ(Drain(decoder), Keys{Ext(86)});
  EXPECT_EQ(decoder.TakeCursorReport(), std::nullopt);
}

}  // namespace
