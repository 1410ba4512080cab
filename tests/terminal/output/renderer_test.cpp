#include "terminal/output/renderer.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "terminal/charset/cp437.h"
#include "terminal/os/iconv_converter.h"
#include "tests/pty/utf8_reading.h"
#include "tests/pty/sequence_ends.h"
#include "tests/pty/vterm_screen.h"
#include "tests/support/renderer_check.h"

namespace {

using terminal::Capabilities;
using terminal::ColourMode;
using terminal::PlaceScreen;
using terminal::Renderer;
using terminal::ScreenPlacement;
using testing_support::EraseColour;
using testing_support::SequenceEnds;
using console::ScreenModel;
using console::TextCursor;
using terminal::GlyphTable;
using testing_support::Utf8Reading;
using testing_support::VtermScreen;

void Line(ScreenModel& screen, int row, int column, const std::string& text) {
  screen.MoveCursor(row, column);
  screen.WriteText(text);
  screen.LineEnd();
}

std::string Centred(const std::string& text, int width) {
  const int before = (width - static_cast<int>(text.size())) / 2;
  std::string line(static_cast<std::size_t>(before), ' ');
  line += text;
  line.resize(static_cast<std::size_t>(width), ' ');
  return line;
}

// The shape and colours of the menu's main screen: a cyan-on-blue field, a
// title and a menu bar across the top, a disk with label and shutter.
void PaintLikeMainScreen(ScreenModel& screen) {
  screen.SetColourPair(3, 1);
  screen.Clear();
  Line(screen, 23, 2, "Screen Saver Off(S)");
  screen.SetColourPair(1, 3);
  Line(screen, 1, 1, Centred("Vorlandt Quintabox   Issue 7/93 No. 41", 80));
  screen.SetColourPair(4, 7);
  Line(screen, 2, 1, "  Games   Utils   Help   Documents   Exit" + std::string(39, ' '));
  screen.SetColourPair(7, 6);
  for (int row = 6; row <= 18; ++row) Line(screen, row, 25, std::string(31, ' '));
  screen.SetColourPair(1, 7);
  const std::array<std::string, 8> label = {
      "", "VORL", "ANDT", "", "Q U I N", "", "T A B O X", ""};
  for (int i = 0; i < 8; ++i) Line(screen, 6 + i, 27, Centred(label[static_cast<std::size_t>(i)], 26));
  screen.SetColourPair(6, 3);
  Line(screen, 15, 31, "  " + std::string(5, '\xDC') + std::string(8, ' '));
  Line(screen, 16, 31, "  ");
  Line(screen, 17, 31, "  ");
  Line(screen, 18, 31, "  " + std::string(5, '\xDF') + std::string(8, ' '));
  Line(screen, 16, 38, std::string(8, ' '));
  Line(screen, 17, 38, std::string(8, ' '));
}

void Put(ScreenModel& screen, int row, int column, std::uint8_t code, int foreground = 7,
         int background = 0, bool blink = false) {
  screen.SetColourPair(foreground + (blink ? 16 : 0), background);
  screen.MoveCursor(row, column);
  screen.WriteCharacter(code);
}

// The terminal this renderer talks to: xterm and the Linux console erase in
// the current background, GNU screen and an unknown TERM in the default
// colours.
constexpr Capabilities kColouredErase{true, true, true, ColourMode::kAnsi16, true, {},
                                      terminal::Repeat::kNone, true};
constexpr Capabilities kNoColouredErase{false, false, false, ColourMode::kAnsi16, true, {}};

Capabilities InColours(Capabilities capabilities, ColourMode mode) {
  capabilities.colours = mode;
  return capabilities;
}

const char* Named(ColourMode mode) {
  switch (mode) {
    case ColourMode::kMonochrome: return "no colours";
    case ColourMode::kAnsi16: return "ANSI";
    case ColourMode::k256: return "256 colours";
    case ColourMode::kTrueColour: return "true colour";
  }
  return "";
}

constexpr ColourMode kAllModes[] = {ColourMode::kMonochrome, ColourMode::kAnsi16, ColourMode::k256,
                                    ColourMode::kTrueColour};

// Cell for cell, as the renderer's fuzzer holds the terminal to it.
testing::AssertionResult Shows(const VtermScreen& terminal, const ScreenModel& screen,
                               ColourMode mode = ColourMode::kAnsi16,
                               const ScreenPlacement& placement = ScreenPlacement{}) {
  const std::optional<fuzzing::Difference> found =
      fuzzing::FirstDifference(terminal, screen, mode, placement);
  if (!found) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "at terminal row " << found->row << ", column "
                                     << found->column << ": " << found->what;
}

// Text, and only the sequences that xterm, GNOME Terminal, tmux, screen and
// the Linux console all know: CUP, the relative moves CUU/CUD/CUF/CUB, CHA,
// RI, SGR, ED, EL, ECH, DSR, DECSCUSR, cursor show/hide and synchronized
// update. No other control characters than backspace, carriage return and
// line feed.
testing::AssertionResult OnlyPortableSequences(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == 'M') {
      ++i;
    } else if (byte == 0x1b) {
      std::size_t end = i + 1;
      if (end >= bytes.size() || bytes[end] != '[') {
        return testing::AssertionFailure() << "ESC without CSI at byte " << i;
      }
      ++end;
      while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3f) ++end;
      if (end >= bytes.size()) return testing::AssertionFailure() << "unfinished sequence";
      const std::string sequence = bytes.substr(i, end + 1 - i);
      const std::string body = sequence.substr(2, sequence.size() - 3);
      const char final = sequence.back();
      const bool plain = body.find_first_not_of("0123456789;") == std::string::npos;
      const bool known = (plain && std::string_view("HABCDGmJKXn").find(final) != std::string::npos) ||
                         sequence == "\x1b[?25h" || sequence == "\x1b[?25l" ||
                         sequence == "\x1b[?2026h" || sequence == "\x1b[?2026l" ||
                         (final == 'q' && body.size() == 2 && body[1] == ' ' &&
                          body[0] >= '0' && body[0] <= '6');
      if (!known) return testing::AssertionFailure() << "sequence ESC" << sequence.substr(1);
      i = end;
    } else if ((byte < 0x20 && byte != '\b' && byte != '\r' && byte != '\n') || byte == 0x7f) {
      return testing::AssertionFailure() << "control character " << int{byte} << " at byte " << i;
    }
  }
  return testing::AssertionSuccess();
}

struct Presented {
  explicit Presented(Capabilities capabilities = kColouredErase,
                     EraseColour erase = EraseColour::kBackground, int rows = 25,
                     int columns = 80)
      : renderer(capabilities), terminal(rows, columns, erase) {}

  std::string Show(const ScreenModel& screen) {
    std::string frame = renderer.Frame(screen);
    terminal.Feed(frame);
    return frame;
  }

  Renderer renderer;
  VtermScreen terminal;
};

TEST(RendererFullFrame, FirstFrameErasesInTheCommonBackground) {
  for (ColourMode mode : {ColourMode::kAnsi16, ColourMode::k256, ColourMode::kTrueColour}) {
    SCOPED_TRACE(Named(mode));
    ScreenModel screen;
    PaintLikeMainScreen(screen);
    Presented presented(InColours(kColouredErase, mode));
    presented.terminal.Feed("\x1b[41mleft over from the shell\x1b[12;30Hmore");

    const std::string frame = presented.Show(screen);

    const std::string blue = mode == ColourMode::kAnsi16 ? "\x1b[0;44m"
                             : mode == ColourMode::k256  ? "\x1b[0;48;5;19m"
                                                         : "\x1b[0;48;2;0;0;170m";
    // Small enough to come in one piece: no synchronized update.
    EXPECT_EQ(frame.rfind("\x1b[?25l" + blue + "\x1b[2J", 0), 0u) << frame;
    EXPECT_TRUE(OnlyPortableSequences(frame));
    EXPECT_TRUE(Shows(presented.terminal, screen, mode));
    EXPECT_FALSE(presented.terminal.CursorVisible());
    EXPECT_EQ(presented.terminal.ScrolledRows(), 0);
    // Far below the 2,000 cells written one by one.
    EXPECT_LT(frame.size(), mode == ColourMode::kAnsi16 ? 900u : mode == ColourMode::k256 ? 1000u : 1600u);
  }
}

// Only a frame large enough to tear (more than a terminal reads at once) is
// held in a synchronized update; the main screen, even written blank by
// blank, is not.
TEST(RendererFullFrame, OnlyAFrameThatCanTearIsHeldBack) {
  ScreenModel screen;
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) Put(screen, row, column, 'x', 7, (row + column) % 8);
  }
  Presented presented(kNoColouredErase, EraseColour::kDefault);
  const std::string frame = presented.Show(screen);
  EXPECT_EQ(frame.rfind("\x1b[?2026h\x1b[?25l\x1b[0m\x1b[2J", 0), 0u);
  EXPECT_TRUE(frame.ends_with("\x1b[?2026l"));
  EXPECT_TRUE(Shows(presented.terminal, screen));

  ScreenModel main;
  PaintLikeMainScreen(main);
  Presented blanks(kNoColouredErase, EraseColour::kDefault);
  EXPECT_EQ(blanks.Show(main).find("\x1b[?2026h"), std::string::npos);
}

// Rows changed on both sides of cells that stay: drawn row by row, each
// row's right part running on into the next row's left part, rather than
// all the left parts first, where that is shorter.
TEST(RendererOrder, RowByRowWhereThatIsShorter) {
  ScreenModel screen;
  screen.SetColourPair(3, 1);
  screen.Clear();
  screen.SetColourPair(0, 6);
  for (int row = 6; row <= 18; ++row) Line(screen, row, 25, std::string(31, ' '));
  Presented presented(kNoColouredErase, EraseColour::kDefault);
  presented.Show(screen);
  for (int row = 6; row <= 18; ++row) {
    screen.SetColourPair(3, 2);
    Line(screen, row, 1, std::string(24, ' '));
    Line(screen, row, 56, std::string(25, ' '));
  }
  const std::string frame = presented.Show(screen);
  EXPECT_EQ(frame.find('\n'), std::string::npos) << testing::PrintToString(frame);
  EXPECT_TRUE(Shows(presented.terminal, screen));
}

TEST(RendererFullFrame, NoColouredEraseWritesEveryBlank) {
  for (ColourMode mode : {ColourMode::kAnsi16, ColourMode::k256, ColourMode::kTrueColour}) {
    SCOPED_TRACE(Named(mode));
    ScreenModel screen;
    PaintLikeMainScreen(screen);
    Presented presented(InColours(kNoColouredErase, mode), EraseColour::kDefault);

    const std::string frame = presented.Show(screen);

    EXPECT_EQ(frame.rfind("\x1b[?25l\x1b[0m\x1b[2J", 0), 0u) << frame;
    EXPECT_EQ(SequenceEnds(frame).find_first_of("KX"), std::string::npos);
    EXPECT_TRUE(Shows(presented.terminal, screen, mode));
  }
}

// The emulator that erases in the default colours tells the two apart: the
// erasing renderer's picture does not survive it.
TEST(RendererFullFrame, NoColouredEraseWhereItShowsWrong) {
  ScreenModel screen;
  PaintLikeMainScreen(screen);
  Presented presented(kColouredErase, EraseColour::kDefault);
  presented.Show(screen);
  EXPECT_FALSE(Shows(presented.terminal, screen));
}

TEST(RendererFullFrame, RepaintingTheSameScreenSendsNothing) {
  ScreenModel screen;
  PaintLikeMainScreen(screen);
  Renderer renderer(kColouredErase);
  ASSERT_FALSE(renderer.Frame(screen).empty());

  EXPECT_EQ(renderer.Frame(screen), "");
  PaintLikeMainScreen(screen);
  EXPECT_EQ(renderer.Frame(screen), "");

  ScreenModel equal;
  PaintLikeMainScreen(equal);
  EXPECT_EQ(renderer.Frame(equal), "");

  // The shown cursor and its shape count too.
  screen.SetTextCursor(TextCursor::kUnderline);
  ASSERT_FALSE(renderer.Frame(screen).empty());
  PaintLikeMainScreen(screen);
  EXPECT_EQ(renderer.Frame(screen), "");
}

TEST(RendererFullFrame, ClearInAnotherForegroundSendsText) {
  ScreenModel screen;
  screen.SetColourPair(3, 0);
  screen.Clear();
  screen.MoveCursor(4, 4);
  screen.WriteText("SCREEN SAVER");
  Presented presented;
  presented.Show(screen);

  // A saver frame: cleared in the last text colour, the text one step on.
  screen.SetColourPair(5, 0);
  screen.Clear();
  screen.MoveCursor(7, 7);
  screen.WriteText("SCREEN SAVER");
  const std::string frame = presented.Show(screen);

  EXPECT_TRUE(Shows(presented.terminal, screen));
  EXPECT_LT(frame.size(), 100u);
  screen.SetColourPair(6, 0);
  screen.Clear();
  screen.MoveCursor(7, 7);
  screen.SetColourPair(5, 0);
  screen.WriteText("SCREEN SAVER");
  EXPECT_EQ(presented.renderer.Frame(screen), "");

  // A blank in another background is a change.
  screen.SetColourPair(5, 1);
  screen.MoveCursor(1, 1);
  screen.WriteText(" ");
  presented.Show(screen);
  EXPECT_TRUE(Shows(presented.terminal, screen));
}

TEST(RendererFullFrame, InvalidateRedrawsEverything) {
  ScreenModel screen;
  PaintLikeMainScreen(screen);
  Presented presented;
  presented.Show(screen);
  presented.terminal.Feed("\x1b[0m\x1b[2J\x1b[5;5H$ ls\x1b[?25h\x1b[4 q");

  presented.renderer.ContentsUnknown();
  const std::string frame = presented.Show(screen);

  EXPECT_EQ(frame.rfind("\x1b[?25l\x1b[0;44m\x1b[2J", 0), 0u);
  EXPECT_TRUE(Shows(presented.terminal, screen));
  EXPECT_FALSE(presented.terminal.CursorVisible());
  EXPECT_EQ(presented.renderer.Frame(screen), "");
}

TEST(RendererFullFrame, EveryCodeShowsAsItsCodePageGlyph) {
  ScreenModel screen;
  for (int code = 0; code < 256; ++code) {
    Put(screen, 1 + code / 64, 1 + code % 64, static_cast<std::uint8_t>(code));
  }
  Presented presented;
  presented.Show(screen);

  EXPECT_TRUE(Shows(presented.terminal, screen));
  EXPECT_EQ(presented.terminal.CodePoint(1, 1), U' ');
  EXPECT_EQ(presented.terminal.CodePoint(1, 2), U'\u263A');     // 1 ☺
  EXPECT_EQ(presented.terminal.CodePoint(1, 32), U'\u25BC');    // 31 ▼
  EXPECT_EQ(presented.terminal.CodePoint(4, 221 - 192), U'\u2584');  // 220 ▄
  EXPECT_EQ(presented.terminal.CodePoint(4, 224 - 192), U'\u2580');  // 223 ▀
}

// A renderer paired with a terminal of the kind its capabilities describe.
struct Pairing {
  const char* name;
  Capabilities capabilities;
  EraseColour erase;
};
constexpr Pairing kPairings[] = {
    {"erasing in the background", kColouredErase, EraseColour::kBackground},
    {"erasing in the default colours", kNoColouredErase, EraseColour::kDefault},
};

struct TerminalShape {
  int rows, columns;
};
constexpr TerminalShape kShapes[] = {{25, 80}, {24, 80}, {40, 120}, {31, 101}};

// Random frames of the kinds the program paints: scattered cells, panels
// of blanks with text, whole clears, a few blanks; the screen now centred,
// now in the top-left corner.
TEST(RendererDiff, RandomFramesReproduceTheModel) {
  for (const Pairing& pairing : kPairings) {
    for (ColourMode mode : kAllModes) {
      for (const TerminalShape& shape : kShapes) {
        SCOPED_TRACE(std::string(pairing.name) + ", " + Named(mode) + ", " +
                     std::to_string(shape.columns) + " x " + std::to_string(shape.rows));
        std::mt19937 random(20240611);
        const auto upTo = [&](int last) { return std::uniform_int_distribution<int>(0, last)(random); };
        ScreenModel screen;
        PaintLikeMainScreen(screen);
        Presented presented(InColours(pairing.capabilities, mode), pairing.erase, shape.rows,
                            shape.columns);

        for (int round = 0; round < 48; ++round) {
          SCOPED_TRACE("round " + std::to_string(round));
          const ScreenPlacement placement = PlaceScreen(shape.rows, shape.columns, round % 16 >= 12);
          presented.renderer.Place(placement);
          switch (round % 4) {
            case 0:
              for (int i = upTo(400); i >= 0; --i) {
                Put(screen, 1 + upTo(24), 1 + upTo(79), static_cast<std::uint8_t>(upTo(255)),
                    upTo(15), upTo(7), upTo(3) == 0);
              }
              break;
            case 1: {
              const int top = 1 + upTo(20), left = 1 + upTo(60);
              const int bottom = top + upTo(25 - top), width = 1 + upTo(80 - left);
              screen.SetColourPair(upTo(7), upTo(7));
              for (int row = top; row <= bottom; ++row) {
                screen.MoveCursor(row, left);
                screen.WriteText(row % 3 == 0 ? std::string(width, 'w').replace(0, width / 2, width / 2, ' ')
                                              : std::string(width, ' '));
              }
              break;
            }
            case 2:
              screen.SetColourPair(upTo(31), upTo(7));
              screen.Clear();
              for (int i = upTo(3); i >= 0; --i) Line(screen, 1 + upTo(24), 1 + upTo(60), "SCREEN SAVER");
              break;
            default:
              for (int i = upTo(12); i >= 0; --i) {
                Put(screen, 1 + upTo(24), 1 + upTo(79), ' ', upTo(15), upTo(7), upTo(5) == 0);
              }
          }
          screen.MoveCursor(1 + upTo(24), 1 + upTo(80));
          screen.SetTextCursor(static_cast<TextCursor>(upTo(2)));

          const std::string frame = presented.Show(screen);

          ASSERT_TRUE(OnlyPortableSequences(frame));
          ASSERT_TRUE(Shows(presented.terminal, screen, mode, placement));
          ASSERT_EQ(presented.terminal.CursorVisible(), screen.Shape() != TextCursor::kHidden);
          if (screen.Shape() != TextCursor::kHidden) {
            EXPECT_EQ(presented.terminal.CursorRow(),
                      std::min(screen.CursorRow(), placement.rows) + placement.top);
            EXPECT_EQ(presented.terminal.CursorColumn(),
                      std::min(screen.CursorColumn(), 80) + placement.left);
          }
          ASSERT_EQ(presented.renderer.Frame(screen), "");
        }
        EXPECT_EQ(presented.terminal.ScrolledRows(), 0);
      }
    }
  }
}

// In a single-byte set every cell is one byte, its glyph or its look-alike:
// cursor moves, rewritten gaps and erases must still land each cell in its
// place.
TEST(RendererDiff, OtherCharacterSetsShowEachGlyphInItsCell) {
  for (const char* set : {"ISO-8859-1", "ANSI_X3.4-1968"}) {
    for (const Capabilities& capabilities : {kColouredErase, kNoColouredErase}) {
      SCOPED_TRACE(std::string(set) + (capabilities.colouredErase ? ", erasing" : ""));
      const GlyphTable glyphs = GlyphTable::ForCharacterSet(set, terminal::tty::OpenConverter);
      Utf8Reading reading(set);
      std::mt19937 random(20241224);
      const auto upTo = [&](int last) { return std::uniform_int_distribution<int>(0, last)(random); };
      ScreenModel screen;
      PaintLikeMainScreen(screen);
      Renderer renderer(capabilities, glyphs);
      VtermScreen terminal;

      for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int changes = round == 0 ? 0 : 1 + upTo(round % 3 == 0 ? 400 : 12);
        for (int i = 0; i < changes; ++i) {
          Put(screen, 1 + upTo(24), 1 + upTo(79), static_cast<std::uint8_t>(upTo(255)), upTo(15),
              upTo(7));
        }
        const std::string frame = renderer.Frame(screen);
        if (std::string_view(set) != "ISO-8859-1") {
          ASSERT_TRUE(std::all_of(frame.begin(), frame.end(), [](char c) { return (c & 0x80) == 0; }));
        }
        terminal.Feed(reading.Convert(frame));
        for (int row = 1; row <= console::kRows; ++row) {
          for (int column = 1; column <= console::kColumns; ++column) {
            const std::uint8_t code = screen.At(row, column).code;
            const std::string glyph = reading.Convert(glyphs[code]);
            const std::string text = terminal.Text(row, column);
            ASSERT_TRUE(text == glyph || (glyph == " " && text.empty()))
                << "at " << row << "," << column << " \"" << text << "\" for code " << int{code};
          }
        }
      }
    }
  }
}

class RendererSmallChange : public testing::Test {
 protected:
  void SetUp() override {
    PaintLikeMainScreen(screen);
    presented.Show(screen);
  }

  ScreenModel screen;
  Presented presented;
};

// Small frames go without the synchronized update's brackets: they arrive in
// one piece.
TEST_F(RendererSmallChange, OneCellIsOneMoveAndOneCharacter) {
  Put(screen, 4, 40, 'X', 3, 1);
  EXPECT_EQ(presented.Show(screen), "\x1b[4;40HX");
  EXPECT_TRUE(Shows(presented.terminal, screen));
}

TEST_F(RendererSmallChange, NearCellsShareOneMove) {
  Put(screen, 4, 40, 'X', 3, 1);
  Put(screen, 4, 42, 'Y', 3, 1);
  EXPECT_EQ(presented.Show(screen), "\x1b[4;40HX Y");

  // Back 33 and forward 49 from where the cursor stands.
  Put(screen, 4, 10, 'Z', 3, 1);
  Put(screen, 4, 60, 'W', 3, 1);
  EXPECT_EQ(presented.Show(screen), "\x1b[33DZ\x1b[49CW");
  // Down one and back one (a line feed and a backspace): shorter than the CUP.
  Put(screen, 5, 60, 'V', 3, 1);
  EXPECT_EQ(presented.Show(screen), "\n\bV");
  EXPECT_TRUE(Shows(presented.terminal, screen));
}

TEST_F(RendererSmallChange, AfterTheLastColumnWrapOrReturn) {
  Put(screen, 3, 80, 'X', 3, 1);
  EXPECT_EQ(presented.Show(screen), "\x1b[3;80HX");
  // The terminal waits to wrap: the next character goes to the next row.
  Put(screen, 4, 1, 'Y', 3, 1);
  EXPECT_EQ(presented.Show(screen), "Y");
  Put(screen, 4, 80, 'Z', 3, 1);
  Put(screen, 4, 78, 'W', 3, 1);
  EXPECT_EQ(presented.Show(screen), "\x1b[76CW Z");
  // Where its cursor is then depends on the terminal, but a carriage return
  // takes it to the row's start on every one.
  Put(screen, 4, 70, 'V', 3, 1);
  EXPECT_EQ(presented.Show(screen), "\r\x1b[69CV");
  // Not with an SGR in between: not every terminal keeps the wait across it.
  Put(screen, 4, 80, 'T', 3, 1);
  Put(screen, 5, 1, 'U', 4, 1);
  EXPECT_EQ(presented.Show(screen), "\x1b[9CT\r\n\x1b[31mU");
  EXPECT_TRUE(Shows(presented.terminal, screen));
}

// REP repeats the character just written, where the terminal carries it out
// and it is shorter; right after the character, never after a move or an
// SGR; within the row, the cursor then at the row's end waiting to wrap.
TEST(RendererRepeat, WhereShorterRightAfterTheCharacter) {
  struct Piece {
    int first, count;
    std::uint8_t code;
    int foreground;
  };
  struct Case {
    const char* what;
    terminal::Repeat repeat;
    std::vector<Piece> pieces;  // on row 1, then B at row 2, column 1
    std::string sent;
  };
  const Case cases[] = {
      {"ten", terminal::Repeat::kAny, {{1, 10, 'A', 7}}, "\x1b[H\x1b[37mA\x1b[9b\r\nB"},
      {"five: a tie, written", terminal::Repeat::kAny, {{1, 5, 'A', 7}}, "\x1b[H\x1b[37mAAAAA\r\nB"},
      {"six", terminal::Repeat::kAny, {{1, 6, 'A', 7}}, "\x1b[H\x1b[37mA\x1b[5b\r\nB"},
      {"not at all", terminal::Repeat::kNone, {{1, 6, 'A', 7}}, "\x1b[H\x1b[37mAAAAAA\r\nB"},
      {"double lines", terminal::Repeat::kAny, {{1, 3, 205, 7}}, "\x1b[H\x1b[37m═\x1b[2b\r\nB"},
      {"ASCII only", terminal::Repeat::kAscii, {{1, 3, 205, 7}, {4, 8, 'A', 7}},
       "\x1b[H\x1b[37m═══A\x1b[7b\r\nB"},
      {"after a colour change, the new character",
       terminal::Repeat::kAny,
       {{1, 7, 'A', 7}, {8, 7, 'A', 4}},
       "\x1b[H\x1b[37mA\x1b[6b\x1b[31mA\x1b[6b\r\n\x1b[37mB"},
      {"short of the row's last two columns", terminal::Repeat::kAny, {{71, 10, 'A', 7}},
       "\x1b[1;71H\x1b[37mA\x1b[7bAAB"},
      {"ending one short of the last column", terminal::Repeat::kAny, {{71, 9, 'A', 7}, {80, 1, 'Z', 7}},
       "\x1b[1;71H\x1b[37mA\x1b[7bAZB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Capabilities capabilities = kColouredErase;
    capabilities.repeat = c.repeat;
    ScreenModel screen;
    Presented presented(capabilities);
    presented.Show(screen);
    for (const Piece& piece : c.pieces) {
      for (int i = 0; i < piece.count; ++i) Put(screen, 1, piece.first + i, piece.code, piece.foreground);
    }
    Put(screen, 2, 1, 'B');
    EXPECT_EQ(presented.Show(screen), c.sent);
    EXPECT_TRUE(Shows(presented.terminal, screen));
  }
}

// In the order drawn, a gap the cursor then passes over may hold cells that
// order drew already: they show the frame's cells, and are rewritten like
// any unchanged cell where that is shorter than the move (columns 4 to 6,
// after the "a" of column 3).
TEST(RendererGap, OverCellsTheOrderDrewAlready) {
  Capabilities xterm;
  xterm.colouredErase = xterm.eraseCharacters = xterm.cursorShape = true;
  ScreenModel screen;
  screen.SetColourPair(7, 1);
  screen.Clear();
  screen.SetTextCursor(TextCursor::kUnderline);
  screen.MoveCursor(1, 13);
  Presented presented(xterm);
  presented.Show(screen);
  Put(screen, 1, 3, 'a', 15, 1);
  Put(screen, 1, 7, 'a', 7, 1);
  Put(screen, 1, 6, 'a', 15, 1);
  Put(screen, 1, 14, 'a', 15, 1);
  screen.MoveCursor(1, 7);

  EXPECT_EQ(presented.Show(screen), " \x1b[97ma\x1b[9Da\b\b\b\ba  a\x1b[37ma\b");
  EXPECT_TRUE(Shows(presented.terminal, screen));
}

// Between two changed cells of a row the unchanged ones are rewritten only
// where their glyphs take fewer bytes than the move over them: a space
// costs one, a double line three.
TEST(RendererGap, WeighedByTheBytesOfItsGlyphs) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> gap;
    std::string between;
  };
  const Case cases[] = {
      {"two spaces", {' ', ' '}, "  "},
      {"one double line, as long as the move", {205}, "\x1b[C"},
      {"two double lines, longer than the move", {205, 205}, "\x1b[2C"},
      {"a space and a double line", {' ', 205}, "\x1b[2C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenModel screen;
    int column = 10;
    for (std::uint8_t code : c.gap) Put(screen, 5, ++column, code);
    Put(screen, 20, 1, 'z');  // the cursor away from the row, the pen white
    Presented presented;
    presented.Show(screen);
    Put(screen, 5, 10, 'A');
    Put(screen, 5, column + 1, 'B');
    EXPECT_EQ(presented.Show(screen), "\x1b[5;10HA" + c.between + "B");
    EXPECT_TRUE(Shows(presented.terminal, screen));
  }
}

TEST_F(RendererSmallChange, GapIsRewrittenOnlyInItsOwnColours) {
  // Column 25 of row 6 is the disk's white on brown.
  Put(screen, 6, 24, 'A', 3, 1);
  Put(screen, 6, 26, 'B', 7, 6);
  EXPECT_EQ(presented.Show(screen), "\x1b[6;24HA\x1b[37;43m B");

  Put(screen, 7, 24, 'C', 3, 1);
  Put(screen, 7, 26, 'D', 4, 2);
  EXPECT_EQ(presented.Show(screen), "\n\b\x1b[31;42mD\b\b\b\x1b[36;44mC");
  EXPECT_TRUE(Shows(presented.terminal, screen));
}

TEST_F(RendererSmallChange, LastCellOfTheScreenDoesNotScroll) {
  Put(screen, 25, 80, 'E', 0, 7);
  Put(screen, 25, 79, 'D', 0, 7);
  presented.Show(screen);
  Put(screen, 1, 1, 'T', 1, 3);
  screen.SetTextCursor(TextCursor::kBlock);
  screen.MoveCursor(25, 81);
  presented.Show(screen);

  EXPECT_EQ(presented.terminal.ScrolledRows(), 0);
  EXPECT_TRUE(Shows(presented.terminal, screen));
  EXPECT_EQ(presented.terminal.CursorRow(), 25);
  EXPECT_EQ(presented.terminal.CursorColumn(), 80);
}

// The 256-colour entries are the fixed table's nearest to the VGA colours:
// brown AF5F00, light grey from the grey ramp (168) rather than the cube (175).
TEST(RendererColours, EachColourInEachMode) {
  struct Case {
    int colour;
    std::string ansiForeground, ansiBackground, entry, rgb;
  };
  const Case cases[] = {
      {0, "30", "40", "16", "0;0;0"},        {1, "34", "44", "19", "0;0;170"},
      {2, "32", "42", "34", "0;170;0"},      {3, "36", "46", "37", "0;170;170"},
      {4, "31", "41", "124", "170;0;0"},     {5, "35", "45", "127", "170;0;170"},
      {6, "33", "43", "130", "170;85;0"},    {7, "37", "47", "248", "170;170;170"},
      {8, "90", "", "240", "85;85;85"},      {9, "94", "", "63", "85;85;255"},
      {10, "92", "", "83", "85;255;85"},     {11, "96", "", "87", "85;255;255"},
      {12, "91", "", "203", "255;85;85"},    {13, "95", "", "207", "255;85;255"},
      {14, "93", "", "227", "255;255;85"},   {15, "97", "", "231", "255;255;255"},
  };
  const auto sgr = [](ColourMode mode, const Case& c, bool foreground) -> std::string {
    switch (mode) {
      case ColourMode::kAnsi16:
        return "\x1b[" + (foreground ? c.ansiForeground : c.ansiBackground) + "m";
      case ColourMode::k256: return std::string(foreground ? "\x1b[38;5;" : "\x1b[48;5;") + c.entry + "m";
      default: return std::string(foreground ? "\x1b[38;2;" : "\x1b[48;2;") + c.rgb + "m";
    }
  };
  const Case& white = cases[7];
  for (const Case& c : cases) {
    for (ColourMode mode : {ColourMode::kAnsi16, ColourMode::k256, ColourMode::kTrueColour}) {
      SCOPED_TRACE("colour " + std::to_string(c.colour) + ", " + Named(mode));
      // The first frame erases the blank screen in black and leaves the
      // foreground the terminal's default: only what differs goes out.
      {
        ScreenModel screen;
        Presented presented(InColours(kColouredErase, mode));
        presented.Show(screen);
        Put(screen, 1, 1, 'A', c.colour, 0);
        EXPECT_EQ(presented.Show(screen), "\x1b[H" + sgr(mode, c, true) + "A");
        EXPECT_TRUE(Shows(presented.terminal, screen, mode));
      }
      if (c.colour < 8) {
        ScreenModel screen;
        Presented presented(InColours(kColouredErase, mode));
        presented.Show(screen);
        Put(screen, 1, 1, 'A', 7, c.colour);
        // One SGR for both.
        const std::string pair = sgr(mode, white, true).substr(0, sgr(mode, white, true).size() - 1) + ";" +
                                 sgr(mode, c, false).substr(2);
        const std::string expected = c.colour == 0 ? sgr(mode, white, true) : pair;
        EXPECT_EQ(presented.Show(screen), "\x1b[H" + expected + "A");
        EXPECT_TRUE(Shows(presented.terminal, screen, mode));
      }
    }
  }
}

TEST(RendererColours, BlinkAndSeveralChangesAtOnce) {
  struct Case {
    ColourMode mode;
    std::string on, off;
  };
  const Case cases[] = {
      {ColourMode::kAnsi16, "\x1b[5;94;41m", "\x1b[25;37;40m"},
      {ColourMode::k256, "\x1b[5;38;5;63;48;5;124m", "\x1b[25;38;5;248;48;5;16m"},
      {ColourMode::kTrueColour, "\x1b[5;38;2;85;85;255;48;2;170;0;0m",
       "\x1b[25;38;2;170;170;170;48;2;0;0;0m"},
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    Presented presented(InColours(kColouredErase, c.mode));
    presented.Show(screen);

    Put(screen, 1, 1, 'B', 9, 4, true);
    EXPECT_EQ(presented.Show(screen), "\x1b[H" + c.on + "B");
    EXPECT_TRUE(presented.terminal.Blink(1, 1));

    Put(screen, 1, 1, 'C');
    EXPECT_EQ(presented.Show(screen), "\b" + c.off + "C");
    EXPECT_TRUE(Shows(presented.terminal, screen, c.mode));
  }
}

TEST(RendererCursor, ShowHideShapePositionOnlyChanges) {
  ScreenModel screen;
  Presented presented;
  presented.Show(screen);
  ASSERT_FALSE(presented.terminal.CursorVisible());
  const VtermScreen& terminal = presented.terminal;

  screen.SetTextCursor(TextCursor::kUnderline);
  screen.MoveCursor(10, 5);
  EXPECT_EQ(presented.Show(screen), "\x1b[10;5H\x1b[3 q\x1b[?25h");
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_TRUE(terminal.CursorBlinking());
  EXPECT_EQ(terminal.CursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
  EXPECT_EQ(terminal.CursorRow(), 10);
  EXPECT_EQ(terminal.CursorColumn(), 5);
  EXPECT_EQ(presented.Show(screen), "");

  screen.SetTextCursor(TextCursor::kBlock);
  EXPECT_EQ(presented.Show(screen), "\x1b[1 q");
  EXPECT_EQ(terminal.CursorShape(), VTERM_PROP_CURSORSHAPE_BLOCK);
  EXPECT_TRUE(terminal.CursorBlinking());

  screen.MoveCursor(12, console::kFullRowColumn);
  EXPECT_EQ(presented.Show(screen), "\n\n\x1b[75C");
  EXPECT_EQ(terminal.CursorColumn(), 80);

  screen.SetTextCursor(TextCursor::kHidden);
  screen.MoveCursor(1, 1);
  EXPECT_EQ(presented.Show(screen), "\x1b[?25l");
  EXPECT_FALSE(terminal.CursorVisible());

  screen.SetTextCursor(TextCursor::kBlock);
  screen.MoveCursor(3, 3);
  EXPECT_EQ(presented.Show(screen), "\x1b[3;3H\x1b[?25h");

  // Drawing elsewhere takes the terminal's cursor along; it is brought back.
  Put(screen, 20, 10, 'Z');
  screen.MoveCursor(3, 3);
  EXPECT_EQ(presented.Show(screen), "\x1b[20;10H\x1b[37mZ\x1b[3;3H");
  EXPECT_EQ(terminal.CursorRow(), 3);
  EXPECT_EQ(terminal.CursorColumn(), 3);
  EXPECT_TRUE(Shows(terminal, screen));
}

TEST(RendererCursor, AfterTheLastColumnIsPlacedAgain) {
  ScreenModel screen;
  screen.SetTextCursor(TextCursor::kUnderline);
  Presented presented;
  presented.Show(screen);

  Put(screen, 7, 80, 'Q');  // the model's cursor is now 7,81
  EXPECT_EQ(presented.Show(screen), "\x1b[7;80H\x1b[37mQ\r\x1b[79C");
  EXPECT_EQ(presented.terminal.CursorRow(), 7);
  EXPECT_EQ(presented.terminal.CursorColumn(), 80);
}

TEST(RendererRestore, GivesTheTerminalBackAtTheModelsCursor) {
  struct Case {
    int row, column;
    std::string position;
    int shownRow, shownColumn;
  };
  const Case cases[] = {
      {24, 1, "\x1b[24H", 24, 1},
      {7, 12, "\x1b[7;12H", 7, 12},
      {1, 1, "\x1b[H", 1, 1},
      {10, 81, "\x1b[11H", 11, 1},  // a full row: the prompt starts on the next one
      {25, 81, "\x1b[25;80H", 25, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    ScreenModel screen;
    screen.SetTextCursor(TextCursor::kUnderline);
    screen.MoveCursor(c.row, c.column);
    Presented presented;
    presented.Show(screen);
    screen.SetTextCursor(TextCursor::kHidden);
    presented.Show(screen);

    const std::string restore = presented.renderer.Restore(screen);

    EXPECT_EQ(restore, "\x1b[?2026l\x1b[?5l\x1b[0m" + c.position + "\x1b[0 q\x1b[?25h");
    presented.terminal.Feed(restore + "x");
    EXPECT_TRUE(presented.terminal.CursorVisible());
    EXPECT_EQ(presented.terminal.ForegroundIndex(c.shownRow, c.shownColumn), -1);
    EXPECT_EQ(presented.terminal.CodePoint(c.shownRow, c.shownColumn), U'x');
  }
}

// Restoring on a terminal where the screen is centred, or row 25 is not shown.
TEST(RendererRestore, FollowsWhereTheScreenStands) {
  struct Case {
    int terminalRows, terminalColumns;
    int row, column;
    std::string position;
  };
  const Case cases[] = {
      {40, 120, 7, 12, "\x1b[14;32H"},
      {24, 80, 24, 5, "\x1b[24;5H"},
      {24, 80, 25, 1, "\x1b[24H\r\n"},  // below the last row shown: a fresh line
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    screen.MoveCursor(c.row, c.column);
    Renderer renderer(kColouredErase);
    renderer.Place(PlaceScreen(c.terminalRows, c.terminalColumns, false));
    EXPECT_EQ(renderer.Restore(screen), "\x1b[?2026l\x1b[?5l\x1b[0m" + c.position + "\x1b[0 q\x1b[?25h");
  }
  Renderer centred;
  centred.Place(PlaceScreen(40, 120, false));
  EXPECT_EQ(centred.BelowScreen(), "\x1b[32H\r\n");
  EXPECT_EQ(centred.ScreenPosition(14, 32), std::make_pair(7, 12));
  EXPECT_EQ(centred.ScreenPosition(1, 1), std::make_pair(1, 1));
  EXPECT_EQ(centred.ScreenPosition(40, 120), std::make_pair(25, 80));
}

TEST(RendererCursor, NoCursorShapesWhereTheTerminalHasNone) {
  ScreenModel screen;
  screen.SetTextCursor(TextCursor::kBlock);
  screen.MoveCursor(5, 5);
  Presented presented(kNoColouredErase, EraseColour::kDefault);
  presented.Show(screen);
  screen.SetTextCursor(TextCursor::kUnderline);
  const std::string frames = presented.Show(screen) + presented.renderer.Restore(screen);
  EXPECT_EQ(frames.find(" q"), std::string::npos) << frames;
  EXPECT_TRUE(presented.terminal.CursorVisible());
}

class RendererErase : public testing::Test {
 protected:
  void SetUp() override {
    PaintLikeMainScreen(screen);
    presented.Show(screen);
  }

  // A panel row over the blue field: magenta blanks around a word.
  void PaintPanelRow(int row) {
    screen.SetColourPair(0, 5);
    screen.MoveCursor(row, 4);
    screen.WriteText(std::string(20, ' ') + "WORD" + std::string(20, ' '));
  }

  ScreenModel screen;
  Presented presented;
};

TEST_F(RendererErase, BlankRunsInsideARowAreErasedAndSteppedOver) {
  PaintPanelRow(4);
  const std::string frame = presented.Show(screen);
  // Within a byte of a move, the colours, ECH 20, CUF 20, the word and
  // ECH 20; writing the 40 blanks would take 40. The word first, then a
  // column address back is as short.
  EXPECT_LE(frame.size(), std::string("\x1b[4;4H\x1b[30;45m\x1b[20X\x1b[20CWORD\x1b[20X").size() + 1)
      << frame;
  EXPECT_EQ(SequenceEnds(frame), "HmXGX");
  EXPECT_TRUE(Shows(presented.terminal, screen));
}

TEST_F(RendererErase, ARunToTheRowsEndIsOneEraseInLine) {
  screen.SetColourPair(0, 5);
  screen.MoveCursor(4, 41);
  screen.WriteText(std::string(40, ' '));
  EXPECT_EQ(presented.Show(screen), "\x1b[4;41H\x1b[45m\x1b[K");
  EXPECT_TRUE(Shows(presented.terminal, screen));
  // Back to the field: the same, in blue.
  screen.SetColourPair(3, 1);
  screen.MoveCursor(4, 41);
  screen.WriteText(std::string(40, ' '));
  EXPECT_EQ(presented.Show(screen), "\x1b[44m\x1b[K");
  EXPECT_TRUE(Shows(presented.terminal, screen));
}

// Erased cells neither blink nor hold code 0 or 255: those are written.
TEST_F(RendererErase, OnlyPlainSpacesAreErased) {
  for (const std::uint8_t code : {std::uint8_t{0}, std::uint8_t{255}}) {
    for (int column = 10; column <= 30; ++column) Put(screen, 5, column, code, 7, 5);
    EXPECT_EQ(SequenceEnds(presented.Show(screen)).find_first_of("KX"), std::string::npos);
    EXPECT_TRUE(Shows(presented.terminal, screen));
  }
  for (int column = 10; column <= 30; ++column) Put(screen, 6, column, ' ', 7, 5, true);
  EXPECT_EQ(SequenceEnds(presented.Show(screen)).find_first_of("KX"), std::string::npos);
  EXPECT_TRUE(Shows(presented.terminal, screen));
}

TEST_F(RendererErase, WithCellsToTheRightNoEraseReachesThem) {
  Presented wide(kColouredErase, EraseColour::kBackground, 25, 100);
  wide.renderer.Place(PlaceScreen(25, 100, true));
  const std::string first = wide.Show(screen);
  screen.SetColourPair(0, 5);
  screen.MoveCursor(4, 41);
  screen.WriteText(std::string(40, ' '));
  const std::string frames = first + wide.Show(screen);
  EXPECT_EQ(SequenceEnds(frames).find('K'), std::string::npos) << frames;
  EXPECT_TRUE(Shows(wide.terminal, screen, ColourMode::kAnsi16, PlaceScreen(25, 100, true)));
}

TEST(RendererPlacement, CentredOnALargerTerminal) {
  ScreenModel screen;
  PaintLikeMainScreen(screen);
  for (const Pairing& pairing : kPairings) {
    SCOPED_TRACE(pairing.name);
    Presented presented(pairing.capabilities, pairing.erase, 40, 120);
    presented.terminal.Feed("\x1b[41m\x1b[2J\x1b[3;3Hleft over");
    const ScreenPlacement placement = PlaceScreen(40, 120, false);
    EXPECT_EQ(placement.top, 7);
    EXPECT_EQ(placement.left, 20);
    presented.renderer.Place(placement);

    const std::string frame = presented.Show(screen);

    // Erased in the default colours, so that the surround is the terminal's own.
    EXPECT_EQ(frame.rfind("\x1b[?25l\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_TRUE(Shows(presented.terminal, screen, ColourMode::kAnsi16, placement));
    EXPECT_EQ(presented.terminal.ScrolledRows(), 0);

    // Another place is a full frame there.
    presented.renderer.Place(PlaceScreen(40, 120, true));
    presented.Show(screen);
    EXPECT_TRUE(Shows(presented.terminal, screen, ColourMode::kAnsi16, PlaceScreen(40, 120, true)));
    EXPECT_EQ(presented.renderer.Frame(screen), "");
  }
}

TEST(RendererPlacement, OnTwentyFourRowsRowTwentyFiveIsLeftOut) {
  ScreenModel screen;
  PaintLikeMainScreen(screen);
  Put(screen, 25, 1, 'Z', 7, 4);
  screen.SetTextCursor(TextCursor::kUnderline);
  screen.MoveCursor(25, 10);
  for (const Pairing& pairing : kPairings) {
    SCOPED_TRACE(pairing.name);
    Presented presented(pairing.capabilities, pairing.erase, 24, 80);
    const ScreenPlacement placement = PlaceScreen(24, 80, false);
    EXPECT_EQ(placement.rows, 24);
    presented.renderer.Place(placement);

    const std::string frame = presented.Show(screen);

    EXPECT_EQ(frame.find("\x1b[25"), std::string::npos);
    EXPECT_TRUE(Shows(presented.terminal, screen, ColourMode::kAnsi16, placement));
    EXPECT_EQ(presented.terminal.ScrolledRows(), 0);
    EXPECT_EQ(presented.terminal.CursorRow(), 24);
    // A change on row 25 alone sends nothing.
    Put(screen, 25, 2, 'Y', 7, 4);
    screen.MoveCursor(25, 10);
    EXPECT_EQ(presented.renderer.Frame(screen), "");
  }
}

// What a command wrote stays until the program paints; then a full frame.
TEST(RendererCommandOutput, StaysUntilTheCellsChange) {
  ScreenModel screen;
  screen.SetColourPair(7, 0);
  screen.Clear();
  Presented presented;
  presented.Show(screen);
  presented.terminal.Feed("\x1b[HUnable to create directory\r\n");
  presented.renderer.CommandWrote();

  screen.MoveCursor(2, 1);
  screen.SetTextCursor(TextCursor::kUnderline);
  EXPECT_EQ(presented.Show(screen), "");
  presented.renderer.ContentsUnknown();  // a resize meanwhile changes nothing of that
  EXPECT_EQ(presented.Show(screen), "");
  EXPECT_EQ(presented.terminal.RowText(1, 1, 26), "Unable to create directory");

  PaintLikeMainScreen(screen);
  const std::string frame = presented.Show(screen);
  EXPECT_NE(frame.find("\x1b[2J"), std::string::npos);
  EXPECT_TRUE(Shows(presented.terminal, screen));
}

// The cells keep their write generations modulo 2^32: across the wrap, a
// cell written before the last frame leaves the command's text alone, and
// one written after it is drawn over the text.
TEST(RendererCommandOutput, WrittenCellsAcrossTheWrap) {
  constexpr std::uint64_t kWrap = std::uint64_t{1} << 32;
  struct Case {
    const char* name;
    std::uint64_t start;
  };
  for (const Case& c : {Case{"wraps before the frame", kWrap - 3}, Case{"after it", kWrap - 8}}) {
    SCOPED_TRACE(c.name);
    ScreenModel screen(c.start);
    screen.SetColourPair(7, 0);
    screen.Clear();
    for (int i = 0; i < 4; ++i) screen.MoveCursor(2, 1);
    Presented presented;
    presented.Show(screen);
    presented.terminal.Feed("\x1b[HUnable to create directory\r\n");
    presented.renderer.CommandWrote();
    for (int i = 0; i < 4; ++i) screen.MoveCursor(2, 1);
    Put(screen, 1, 1, ' ');
    Put(screen, 3, 1, 'Z');  // a change, so that the frame is drawn

    presented.Show(screen);

    EXPECT_EQ(presented.terminal.RowText(1, 1, 26), " nable to create directory");
  }
}

// After a command, plain output written on the screen (the failure report)
// lands on the terminal as the command left it: only its own cells are
// drawn, and its scrolls move the command's lines up with the screen's.
TEST(RendererCommandOutput, PlainOutputKeepsIt) {
  struct Case {
    const char* name;
    int commandLines;
    int cursorRow;  // where the command left the cursor
  };
  for (const Case& c : {Case{"two lines", 2, 3}, Case{"thirty lines", 30, 25}}) {
    SCOPED_TRACE(c.name);
    ScreenModel screen;
    screen.SetColourPair(7, 0);
    screen.Clear();
    Presented presented;
    presented.Show(screen);
    presented.terminal.Feed("\x1b[H\x1b[1;33;44m");
    for (int line = 1; line <= c.commandLines; ++line) {
      presented.terminal.Feed("line " + std::to_string(line) + (line < c.commandLines ? "\r\n" : ""));
    }
    presented.terminal.Feed("\r\n");
    presented.renderer.CommandWrote();
    screen.MoveCursor(c.cursorRow, 1);

    screen.PlainLineEnd();
    screen.PlainWrite("Illegal function call");
    screen.PlainLineEnd();
    screen.PlainLineEnd();
    screen.PlainWrite("Hit any key to return to system");
    const std::string frame = presented.Show(screen);

    EXPECT_EQ(frame.find("\x1b[2J"), std::string::npos) << frame;
    EXPECT_EQ(screen.CursorRow(), c.commandLines == 2 ? 6 : 25);
    // The report's rows, then the command's last lines right above them.
    const int reportRow = screen.CursorRow() - 2;
    EXPECT_EQ(presented.terminal.RowText(reportRow, 1, 21), "Illegal function call");
    EXPECT_EQ(presented.terminal.RowText(screen.CursorRow(), 1, 31),
              "Hit any key to return to system");
    const auto commandLine = [&](int row) {
      const std::string text = presented.terminal.RowText(row);
      return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    const int lastLine = reportRow - 2;
    EXPECT_EQ(commandLine(lastLine), "line " + std::to_string(c.commandLines));
    EXPECT_EQ(commandLine(lastLine - 1), "line " + std::to_string(c.commandLines - 1));
    EXPECT_EQ(commandLine(lastLine + 1), "");
    // Where the command left its own colours, the report's text is in the
    // program's: those it gave the command.
    const auto cell = presented.terminal.Cell(reportRow, 1);
    EXPECT_EQ(cell.foregroundIndex, 7);
    EXPECT_EQ(cell.backgroundIndex, 0);
  }
}

}  // namespace

TEST(RendererRestore, CurrentColoursSetThePairACommandWritesIn) {
  ScreenModel screen;
  screen.SetColourPair(7, 0);
  EXPECT_EQ(Renderer().CurrentColours(screen), "\x1b[37;40m");
  EXPECT_EQ(Renderer(InColours(kColouredErase, ColourMode::k256)).CurrentColours(screen),
            "\x1b[38;5;248;48;5;16m");
  EXPECT_EQ(Renderer(InColours(kColouredErase, ColourMode::kMonochrome)).CurrentColours(screen),
            "\x1b[0m");
  EXPECT_EQ(Renderer(InColours(kColouredErase, ColourMode::kTrueColour)).CurrentColours(screen),
            "\x1b[38;2;170;170;170;48;2;0;0;0m");
  screen.SetColourPair(22, 9);  // blinking brown on blue, by the colour mod rules
  EXPECT_EQ(Renderer().CurrentColours(screen), "\x1b[5;33;44m");
}

namespace {

// The SGR parameters of every rendition sequence in the bytes.
std::vector<int> RenditionParameters(const std::string& bytes) {
  std::vector<int> parameters;
  for (const std::vector<int>& rendition : testing_support::Renditions(bytes)) {
    parameters.insert(parameters.end(), rendition.begin(), rendition.end());
  }
  return parameters;
}

// The main screen with Games open, its second item highlighted, and a
// panel with its shadow over the desk.
void PaintPullDownAndPanel(ScreenModel& screen) {
  PaintLikeMainScreen(screen);
  screen.SetColourPair(1, 3);
  Line(screen, 2, 3, "Games");
  Line(screen, 3, 3, std::string(10, ' '));
  Line(screen, 4, 3, " Tetris   ");
  screen.SetColourPair(3, 4);
  Line(screen, 5, 3, " Chess    ");
  screen.SetColourPair(0, 0);
  for (int row = 21; row <= 22; ++row) Line(screen, row, 58, std::string(20, ' '));
  screen.SetColourPair(0, 4);
  Line(screen, 20, 57, "  A PANEL   " + std::string(8, ' '));
}

TEST(RendererMonochrome, AttributesKeepColoursApart) {
  ScreenModel screen;
  PaintPullDownAndPanel(screen);
  Put(screen, 24, 40, 'B', 8, 1);  // a bright foreground on a darker background
  Put(screen, 24, 42, 'Z', 7, 1, true);
  Presented presented(InColours(kColouredErase, ColourMode::kMonochrome));

  const std::string frame = presented.Show(screen);

  ASSERT_TRUE(Shows(presented.terminal, screen, ColourMode::kMonochrome));
  struct Case {
    const char* what;
    int row, column;
    bool reverse, bold, underline, blink;
  };
  const Case cases[] = {
      {"title", 1, 30, false, false, false, false},
      {"menu bar", 2, 20, false, false, false, false},
      {"open menu's title", 2, 5, true, false, false, false},
      {"desk", 4, 70, false, false, false, false},
      {"status line", 23, 3, false, false, false, false},
      {"pull-down's blank top row", 3, 4, false, false, false, false},
      {"pull-down item", 4, 4, false, false, false, false},
      {"highlighted item", 5, 4, true, false, false, false},
      {"disk label", 7, 40, false, false, false, false},
      {"panel", 20, 60, false, false, false, false},
      {"shadow", 22, 70, false, false, true, false},
      {"bright text", 24, 40, false, true, false, false},
      {"blinking text", 24, 42, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VtermScreen::CellView cell = presented.terminal.Cell(c.row, c.column);
    EXPECT_EQ(cell.reverse, c.reverse);
    EXPECT_EQ(cell.bold, c.bold);
    EXPECT_EQ(cell.underline, c.underline);
    EXPECT_EQ(cell.blink, c.blink);
  }
  // Attributes only, each in the VT100's set: a reset, bold, underline,
  // blink, reverse.
  for (int parameter : RenditionParameters(frame)) {
    EXPECT_TRUE(parameter == 0 || parameter == 1 || parameter == 4 || parameter == 5 || parameter == 7)
        << parameter << " in " << frame;
  }
  EXPECT_TRUE(OnlyPortableSequences(frame));
}

// Black on black is a shadow only where there is something to cast it on.
TEST(RendererMonochrome, AnAllBlackScreenIsPlain) {
  ScreenModel screen;
  screen.SetColourPair(0, 0);
  screen.Clear();
  Put(screen, 4, 4, 'S', 1, 0);
  Presented presented(InColours(kColouredErase, ColourMode::kMonochrome));
  presented.Show(screen);
  EXPECT_TRUE(Shows(presented.terminal, screen, ColourMode::kMonochrome));
  EXPECT_FALSE(presented.terminal.Cell(10, 10).underline);

  Put(screen, 25, 80, ' ', 0, 4);
  presented.Show(screen);
  EXPECT_TRUE(Shows(presented.terminal, screen, ColourMode::kMonochrome));
  EXPECT_TRUE(presented.terminal.Cell(10, 10).underline);
}

// An attribute going on is added; one going off resets the rest and sets
// again those that stay.
TEST(RendererMonochrome, OnlyVt100Renditions) {
  struct Case {
    int foreground, background;
    bool blink;
    std::string sgr;
  };
  const Case steps[] = {
      {3, 4, false, "\x1b[7m"},        // reverse on: the highlight
      {7, 0, false, "\x1b[0m"},        // off again
      {15, 0, true, "\x1b[1;5m"},      // bold and blinking
      {15, 0, false, "\x1b[0;1m"},     // blinking off, bold stays
      {0, 0, false, "\x1b[0;4m"},      // black on black: bold off, underlined
      {3, 4, false, "\x1b[0;7m"},      // underline off, reverse on
  };
  ScreenModel screen;
  screen.SetColourPair(7, 1);
  screen.Clear();
  Presented presented(InColours(kColouredErase, ColourMode::kMonochrome));
  presented.Show(screen);
  for (const Case& step : steps) {
    SCOPED_TRACE(step.sgr.substr(1));
    Put(screen, 1, 1, 'A', step.foreground, step.background, step.blink);
    // Back over the A of the step before with a backspace.
    EXPECT_EQ(presented.Show(screen), (&step == steps ? "\x1b[H" : "\b") + step.sgr + "A");
    EXPECT_TRUE(Shows(presented.terminal, screen, ColourMode::kMonochrome));
  }
}

}  // namespace

namespace {

// A panel with its shadow over the main screen, as the Help panel lies.
void PaintPanel(ScreenModel& screen) {
  screen.SetColourPair(0, 0);
  for (int row = 8; row <= 21; ++row) Line(screen, row, 10, std::string(66, ' '));
  screen.SetColourPair(0, 4);
  for (int row = 7; row <= 20; ++row) Line(screen, row, 9, row == 9 ? Centred("HELP", 66) : std::string(66, ' '));
}

// Closing it: each row's end is erased once from the panel's left edge, and
// the disk is drawn over the erased cells, instead of erasing the desk on
// both sides of the disk.
TEST(RendererRowClear, PanelCloseErasesEachRowOnce) {
  for (const Pairing& pairing : kPairings) {
    SCOPED_TRACE(pairing.name);
    ScreenModel screen;
    PaintLikeMainScreen(screen);
    Presented presented(pairing.capabilities, pairing.erase);
    presented.Show(screen);
    PaintPanel(screen);
    presented.Show(screen);
    ASSERT_TRUE(Shows(presented.terminal, screen));

    PaintLikeMainScreen(screen);
    const std::string frame = presented.Show(screen);

    EXPECT_TRUE(Shows(presented.terminal, screen));
    EXPECT_EQ(presented.renderer.Frame(screen), "");
    const std::string ends = SequenceEnds(frame);
    if (pairing.capabilities.colouredErase) {
      EXPECT_EQ(std::count(ends.begin(), ends.end(), 'K'), 15) << frame;  // rows 7 to 21
      EXPECT_EQ(ends.find('J'), std::string::npos) << frame;
    } else {
      EXPECT_EQ(ends.find_first_of("KXJ"), std::string::npos) << frame;
    }
  }
}

// Where the rest of the row holds cells that stay, nothing is erased over
// them.
TEST(RendererRowClear, NeverOverCellsThatStay) {
  ScreenModel screen;
  PaintLikeMainScreen(screen);
  Presented presented;
  presented.Show(screen);
  Put(screen, 4, 10, 'a', 0, 5);
  Put(screen, 4, 20, 'b', 0, 5);
  Put(screen, 4, 60, 'c', 0, 5);
  presented.Show(screen);
  PaintLikeMainScreen(screen);
  Put(screen, 4, 60, 'c', 0, 5);

  const std::string frame = presented.Show(screen);

  EXPECT_TRUE(Shows(presented.terminal, screen));
  EXPECT_EQ(SequenceEnds(frame).find('K'), std::string::npos) << frame;
  EXPECT_EQ(presented.terminal.CodePoint(4, 60), U'c');
}

// Backspace at the end of a line editor's text: one column back, a blank,
// and back again, as short as ECH after a backspace would not be.
TEST(RendererLineEditor, BlankBehindIsBackspaceBlankBackspace) {
  ScreenModel screen;
  PaintLikeMainScreen(screen);
  screen.SetColourPair(0, 5);
  Line(screen, 16, 20, "c:\\games");
  screen.MoveCursor(16, 28);
  screen.SetTextCursor(TextCursor::kUnderline);
  Presented presented;
  presented.Show(screen);

  Put(screen, 16, 27, ' ', 0, 5);
  screen.MoveCursor(16, 27);
  EXPECT_EQ(presented.Show(screen), "\b \b");
  EXPECT_TRUE(Shows(presented.terminal, screen));
  EXPECT_EQ(presented.terminal.CursorColumn(), 27);
}

}  // namespace
