// What the renderer fuzzer holds the terminal to, and the renderer options
// it tries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen_model.h"
#include "terminal/renderer.h"
#include "tests/pty/vterm_screen.h"

namespace fuzzing {

// The renderer's capability options, as one fuzzer input byte selects them.
struct RendererOptions {
  terminal::ColourMode colours = terminal::ColourMode::kAnsi16;
  bool colouredErase = false;  // the terminal erases in the current background
};
RendererOptions OptionsFrom(std::uint8_t selector);
terminal::Renderer MakeRenderer(const RendererOptions& options);

struct Difference {
  int row;
  int column;  // 0 for the cursor
  std::string what;
};
// The first place where the terminal does not show the screen.
std::optional<Difference> FirstDifference(const testing_support::VtermScreen& terminal,
                                          const console::ScreenModel& screen,
                                          const RendererOptions& options);

// Rewrites terminal output so that a terminal which erases in the current
// background (as libvterm does) erases in its default colours instead, as
// terminals without background colour erase do.
class PlainEraseFilter {
 public:
  std::string operator()(std::string_view bytes);

 private:
  std::string pen_;  // the SGR sequences since the last reset, to set again
};

}  // namespace fuzzing
