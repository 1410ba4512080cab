// Time per frame of the renderer: an unchanged screen (the common case while
// the menu waits for keys), one changed cell, and a full redraw.
#include <chrono>
#include <cstdio>
#include <string>

#include "terminal/output/renderer.h"

namespace {

void PaintField(console::ScreenModel& screen) {
  screen.SetColourPair(3, 1);
  screen.Clear();
  screen.SetColourPair(1, 7);
  for (int row = 6; row <= 13; ++row) {
    screen.MoveCursor(row, 27);
    screen.WriteText("      VORLANDT QUINTABOX  ");
  }
}

template <typename Step>
void Measure(const char* name, int rounds, Step step) {
  std::size_t bytes = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) bytes += step(i).size();
  const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  std::printf("%-16s %10.0f ns/frame %8.1f bytes/frame\n", name, spent.count() / rounds,
              static_cast<double>(bytes) / rounds);
}

}  // namespace

int main() {
  console::ScreenModel screen;
  PaintField(screen);
  // As on xterm: erasing in colour, cursor shapes.
  terminal::Capabilities xterm;
  xterm.colouredErase = xterm.eraseCharacters = xterm.cursorShape = true;
  terminal::Renderer renderer(xterm);
  renderer.Frame(screen);

  Measure("unchanged", 200000, [&](int) { return renderer.Frame(screen); });
  Measure("one cell", 200000, [&](int i) {
    screen.MoveCursor(4, 1 + i % 80);
    screen.WriteCharacter(static_cast<std::uint8_t>('A' + i % 26));
    return renderer.Frame(screen);
  });
  Measure("full redraw", 20000, [&](int) {
    renderer.ContentsUnknown();
    return renderer.Frame(screen);
  });
}
