// Shared ground for the catalogue action tests: fresh global records, an
// in-memory console that keeps the screen of every key request, and screens
// to compare against.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "actions/catalogue.h"
#include "actions/panel_shadow.h"
#include "console/console.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"
#include "tests/support/memory_backend.h"

namespace actions_testing {

// Keeps the screen as it stood whenever the code under test asked for a key,
// by polling or by waiting.
class WatchingBackend : public testing_support::MemoryBackend {
 public:
  std::vector<console::ScreenModel> asked;

  console::Polled PollInput(const console::ScreenModel& screen) override {
    asked.push_back(screen);
    return MemoryBackend::PollInput(screen);
  }
  std::string WaitKey(const console::ScreenModel& screen) override {
    asked.push_back(screen);
    return MemoryBackend::WaitKey(screen);
  }
};

// Fills every cell with its own character and colour pair, so that any cell
// a routine paints differs from what was there.
inline void PaintPattern() {
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      SetColour((row + column) % 15 + 1, (row * 3 + column) % 7 + 1);
      Locate(row, column);
      PrintText(std::string(1, static_cast<char>('!' + (row * 7 + column) % 90)));
    }
  }
  SetColour(7, 1);
}

// The main screen as PaintMainScreen paints it on its own, for the current
// MenuState; the screen in use is left as it was.
inline console::ScreenModel MainScreenAlone() {
  const console::ScreenModel kept = console::Screen();
  console::ResetScreen();
  PaintMainScreen();
  console::ScreenModel painted = console::Screen();
  console::Screen() = kept;
  return painted;
}

// The first few cells in which two screens differ, or "" when they agree.
inline std::string Differences(const console::ScreenModel& actual,
                               const console::ScreenModel& expected) {
  std::string listed;
  int found = 0;
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      if (actual.At(row, column) == expected.At(row, column)) continue;
      if (++found <= 8) listed += "(" + std::to_string(row) + "," + std::to_string(column) + ") ";
    }
  }
  return found == 0 ? "" : std::to_string(found) + " cells differ: " + listed;
}

// COMSPEC set to `value` while it lives, then as it was.
class ComspecWhile {
 public:
  explicit ComspecWhile(const char* value) {
    if (const char* before = std::getenv("COMSPEC")) before_ = before;
    setenv("COMSPEC", value, 1);
  }
  ~ComspecWhile() {
    if (before_) {
      setenv("COMSPEC", before_->c_str(), 1);
    } else {
      unsetenv("COMSPEC");
    }
  }
  ComspecWhile(const ComspecWhile&) = delete;
  ComspecWhile& operator=(const ComspecWhile&) = delete;

 private:
  std::optional<std::string> before_;
};

class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MenuState = MenuStateRecord{};
    ActiveEntry = ActiveEntryRecord{};
    PanelShadow = PanelShadowRecord{};
    console::ResetScreen();
    // A routine that should not be waiting for a key fails fast.
    backend.emptyPollLimit = 50;
    console::Attach(backend);
  }

  WatchingBackend backend;
};

}  // namespace actions_testing
