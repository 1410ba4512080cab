// Builds random screens through the screen model's operations, presents
// them frame after frame and reads the terminal back through libvterm: after
// every frame each cell shows the model's glyph in its colours, and the text
// cursor is where and as the model has it. Checked on a terminal that erases
// in the current background and on one that erases in its default colours.
//
// Input: the first byte picks the renderer's options, then operations
// follow until the input runs out, each an operation byte and its operands.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/screen_model.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/renderer_check.h"
#include "terminal/renderer.h"
#include "tests/pty/vterm_screen.h"

namespace {

using terminal::Renderer;
using console::ScreenModel;
using console::TextCursor;
using fuzzing::Difference;
using fuzzing::FuzzInput;
using fuzzing::RendererOptions;
using testing_support::VtermScreen;

enum class Operation : std::uint8_t {
  kMove, kColours, kTextCursor, kClear, kText, kCharacter, kLineEnd, kBlankRow,
  kPlainText, kPlainLineEnd, kRun, kPut, kFrame, kUnknownTerminal,
};
constexpr int kOperations = static_cast<int>(Operation::kUnknownTerminal) + 1;

std::string Text(FuzzInput& input) { return input.Bytes(input.Byte()); }

// What a command could leave on the terminal: text in other colours anywhere.
std::string Scribble(FuzzInput& input) {
  std::string bytes = "\x1b[" + std::to_string(input.InRange(1, 25)) + ";" +
                      std::to_string(input.InRange(1, 80)) + "H\x1b[" +
                      std::to_string(input.InRange(40, 47)) + "m";
  for (char c : Text(input)) bytes += static_cast<char>(0x20 + (static_cast<unsigned char>(c) % 0x5f));
  return bytes;
}

struct Terminals {
  VtermScreen colouredErase;
  VtermScreen plainErase;
  fuzzing::PlainEraseFilter toPlain;
  bool differ = false;  // whether the two were ever given different bytes

  void Feed(std::string_view bytes) {
    colouredErase.Feed(bytes);
    const std::string plain = toPlain(bytes);
    differ = differ || plain != bytes;
    plainErase.Feed(plain);
  }
};

void Check(const Terminals& terminals, const ScreenModel& screen, const RendererOptions& options) {
  std::optional<Difference> found = fuzzing::FirstDifference(terminals.colouredErase, screen, options);
  if (!found && !options.colouredErase && terminals.differ) {
    found = fuzzing::FirstDifference(terminals.plainErase, screen, options);
    if (found) found->what = "(erasing in default colours) " + found->what;
  }
  if (!found) return;
  std::fprintf(stderr, "row %d column %d: %s\n", found->row, found->column, found->what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const RendererOptions options = fuzzing::OptionsFrom(input.Byte());
  Renderer renderer = fuzzing::MakeRenderer(options);
  ScreenModel screen;
  Terminals terminals;

  const auto present = [&] {
    terminals.Feed(renderer.Frame(screen));
    Check(terminals, screen, options);
  };
  while (!input.Empty()) {
    switch (static_cast<Operation>(input.Byte() % kOperations)) {
      case Operation::kMove:
        screen.MoveCursor(input.InRange(1, console::kRows),
                          input.InRange(1, console::kFullRowColumn));
        break;
      case Operation::kColours:
        screen.SetColourPair(input.InRange(0, 31), input.InRange(0, 15));
        break;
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
        terminals.Feed(Scribble(input));
        renderer.Invalidate();
        break;
    }
  }
  present();
  return 0;
}
