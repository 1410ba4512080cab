// Builds random screens through the screen model's operations, presents
// them frame after frame and reads the terminal back through libvterm: after
// every frame each cell shows the model's glyph in its colours, nothing
// stands around the screen, and the text cursor is where and as the model
// has it; and the restore at the end gives the terminal back. A renderer
// that may not erase in colour is checked both on a terminal that erases in
// the current background and on one that erases in its default colours; one
// that may, on the first.
//
// Input: the first byte picks the renderer's options (renderer_check.h),
// then operations follow until the input runs out, each an operation byte
// and its operands.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "console/screen_model.h"
#include "fuzz/fuzz_input.h"
#include "terminal/output/renderer.h"
#include "tests/pty/vterm_screen.h"
#include "tests/support/renderer_check.h"

namespace {

using console::ScreenModel;
using console::TextCursor;
using fuzzing::Difference;
using fuzzing::FuzzInput;
using fuzzing::RendererOptions;
using terminal::Renderer;
using testing_support::EraseColour;
using testing_support::VtermScreen;

enum class Operation : std::uint8_t {
  kMove, kColours, kTextCursor, kClear, kText, kCharacter, kLineEnd, kBlankRow,
  kPlainText, kPlainLineEnd, kRun, kPut, kFrame, kUnknownTerminal, kCommandWrote, kResize,
};
constexpr int kOperations = static_cast<int>(Operation::kResize) + 1;

std::string Text(FuzzInput& input) { return input.Bytes(input.Byte()); }

// What a command could leave on the terminal: text in other colours anywhere.
std::string Scribble(FuzzInput& input) {
  std::string bytes = "\x1b[" + std::to_string(input.InRange(1, 30)) + ";" +
                      std::to_string(input.InRange(1, 100)) + "H\x1b[" +
                      std::to_string(input.InRange(40, 47)) + "m";
  for (char c : Text(input)) bytes += static_cast<char>(0x20 + (static_cast<unsigned char>(c) % 0x5f));
  return bytes + "\x1b[0m";
}

// The terminal twice: as libvterm erases, in the current background, and as
// terminals without that erase do, in the default colours.
struct Terminals {
  explicit Terminals(const fuzzing::TerminalSize& size)
      : colouredErase(size.rows, size.columns, EraseColour::kBackground),
        plainErase(size.rows, size.columns, EraseColour::kDefault) {}

  void Feed(std::string_view bytes) {
    colouredErase.Feed(bytes);
    plainErase.Feed(bytes);
  }

  VtermScreen colouredErase;
  VtermScreen plainErase;
};

std::optional<Difference> DifferenceOn(const VtermScreen& terminal, const ScreenModel& screen,
                                       const RendererOptions& options) {
  const terminal::ScreenPlacement placement = fuzzing::PlacementFor(options);
  std::optional<Difference> found = fuzzing::FirstDifference(
      terminal, screen, options.capabilities.colours, placement, fuzzing::GlyphsFor(options),
      options.capabilities.attributes);
  if (!found) found = fuzzing::CursorDifference(terminal, screen, placement, options.capabilities.cursorShape);
  return found;
}

void Check(const Terminals& terminals, const ScreenModel& screen, const RendererOptions& options) {
  std::optional<Difference> found = DifferenceOn(terminals.colouredErase, screen, options);
  if (!found && !options.capabilities.colouredErase) {
    found = DifferenceOn(terminals.plainErase, screen, options);
    if (found) found->what = "(erasing in default colours) " + found->what;
  }
  if (!found) return;
  std::fprintf(stderr, "terminal row %d column %d: %s\n", found->row, found->column, found->what.c_str());
  std::abort();
}

// The way back to the user: the cursor shown where the shell's prompt is to
// go, and what is written there in the terminal's default colours.
void CheckRestore(VtermScreen& terminal, std::string_view restore, const ScreenModel& screen,
                  const RendererOptions& options) {
  terminal.Feed(restore);
  const terminal::ScreenPlacement placement = fuzzing::PlacementFor(options);
  int row = screen.CursorRow();
  int column = screen.CursorColumn();
  if (column == console::kFullRowColumn && row < console::kRows) {
    ++row;
    column = 1;
  }
  if (row > placement.rows) {  // on a fresh line below the screen
    row = std::min(placement.top + placement.rows + 1, options.size.rows);
    column = 1;
  } else {
    row += placement.top;
    column = std::min(column, console::kColumns) + placement.left;
  }
  const int cursorRow = terminal.CursorRow();
  const int cursorColumn = terminal.CursorColumn();
  const char* fault = nullptr;
  if (!terminal.CursorVisible()) {
    fault = "the cursor is not shown after the restore";
  } else if (cursorRow != row || cursorColumn != column) {
    fault = "the restore leaves the cursor elsewhere";
  } else {
    terminal.Feed("x");
    const VtermScreen::CellView written = terminal.Cell(row, column);
    if (written.codePoint != 'x' || written.foregroundIndex != -1 || written.backgroundIndex != -1 ||
        written.foregroundRgb || written.backgroundRgb || written.blink) {
      fault = "text after the restore is not in the default colours";
    }
  }
  if (fault == nullptr) return;
  std::fprintf(stderr, "%s (cursor %d,%d, expected %d,%d)\n", fault, cursorRow, cursorColumn, row, column);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  RendererOptions options = fuzzing::OptionsFrom(input.Byte());
  Renderer renderer(options.capabilities, fuzzing::GlyphsFor(options));
  renderer.Place(fuzzing::PlacementFor(options));
  auto terminals = std::make_unique<Terminals>(options.size);
  ScreenModel screen;
  // Whether a command's output is on the terminal since: it stays there,
  // through redraws too, until the screen is cleared or the terminal
  // resized; meanwhile only the cells the screen changes are drawn, so the
  // terminal is checked once it is the screen's alone again.
  bool commandOutput = false;
  std::uint64_t clearsAtCommand = 0;

  const auto present = [&] {
    terminals->Feed(renderer.Frame(screen));
    if (commandOutput && screen.Clears() == clearsAtCommand) return;
    commandOutput = false;
    Check(*terminals, screen, options);
  };
  while (!input.Empty()) {
    switch (static_cast<Operation>(input.Byte() % kOperations)) {
      case Operation::kMove:
        screen.MoveCursor(input.InRange(1, console::kRows), input.InRange(1, console::kFullRowColumn));
        break;
      case Operation::kColours: screen.SetColourPair(input.InRange(0, 31), input.InRange(0, 15)); break;
      case Operation::kTextCursor:
        screen.SetTextCursor(static_cast<TextCursor>(input.InRange(0, 2)));
        break;
      case Operation::kClear: screen.Clear(); break;
      case Operation::kText: screen.WriteText(Text(input)); break;
      case Operation::kCharacter: screen.WriteCharacter(input.Byte()); break;
      case Operation::kLineEnd: screen.LineEnd(); break;
      case Operation::kBlankRow: screen.BlankRow(input.InRange(1, console::kRows)); break;
      case Operation::kPlainText: screen.PlainWrite(Text(input)); break;
      case Operation::kPlainLineEnd: screen.PlainLineEnd(); break;
      case Operation::kRun: {
        const auto length = static_cast<std::size_t>(input.InRange(1, 200));
        screen.WriteText(std::string(length, static_cast<char>(input.Byte())));
        break;
      }
      case Operation::kPut:  // as a program writes: a place, colours, a character
        screen.MoveCursor(input.InRange(1, console::kRows), input.InRange(1, console::kColumns));
        screen.SetColourPair(input.InRange(0, 31), input.InRange(0, 15));
        screen.WriteCharacter(input.Byte());
        break;
      case Operation::kFrame: present(); break;
      case Operation::kUnknownTerminal:
        terminals->Feed(Scribble(input));
        renderer.ContentsUnknown();
        break;
      case Operation::kCommandWrote:
        terminals->Feed(Scribble(input));
        renderer.CommandWrote();
        commandOutput = true;
        clearsAtCommand = screen.Clears();
        break;
      case Operation::kResize:  // the terminal comes back blank at its new size
        options.size = fuzzing::kSizes[static_cast<std::size_t>(input.InRange(0, fuzzing::kSizes.size() - 1))];
        options.topLeft = (input.Byte() & 1) != 0;
        terminals = std::make_unique<Terminals>(options.size);
        renderer.Place(fuzzing::PlacementFor(options));
        // As the session does on a new size: what a command wrote is gone.
        renderer.CoveredWhole();
        commandOutput = false;
        break;
    }
  }
  present();
  CheckRestore(terminals->colouredErase, renderer.Restore(screen), screen, options);
  return 0;
}
