#include "saver/screen_saver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"
#include "tests/support/memory_backend.h"
#include "tests/support/screen_text.h"

namespace {

namespace keys = console::keys;
using console::keys::Extended;
using testing_support::MemoryBackend;
using testing_support::RowText;

const std::string kText = "SCREEN SAVER";

struct Shown {
  int row;
  int column;
  int colour;
  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
  *out << "row " << shown.row << " column " << shown.column << " colour " << shown.colour;
}

// Where a frame shows the text, found by reading the screen back; row 0
// when the text is not on it once, or when anything else is.
Shown TextOn(const console::ScreenModel& screen) {
  Shown found{0, 0, -1};
  int copies = 0;
  for (int row = 1; row <= console::kRows; ++row) {
    const std::string line = RowText(screen, row);
    const std::size_t at = line.find(kText);
    if (at != std::string::npos) {
      ++copies;
      found = {row, static_cast<int>(at) + 1, screen.At(row, static_cast<int>(at) + 1).foreground};
    }
  }
  if (copies != 1) return {0, 0, -1};
  int marked = 0;
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      if (screen.At(row, column).code != ' ') ++marked;
    }
  }
  if (marked != 11) return {0, 0, -1};  // the text's one blank is not counted
  return found;
}

// Where frame k places the text, and its colour, as the movement runs: rows
// 4, 7, ..., 25, 22, ..., 1 (16 frames), columns 4, 7, ..., 79, 76, ..., 1
// (52 frames), colours 1 to 8, then 0.
int PlacedRow(int k) {
  const int step = (k - 1) % 16;
  return step < 8 ? 4 + 3 * step : 22 - 3 * (step - 8);
}
int PlacedColumn(int k) {
  const int step = (k - 1) % 52;
  return step < 26 ? 4 + 3 * step : 76 - 3 * (step - 26);
}
int FrameColour(int k) { return k % 9; }

// A text that does not fit on its row moves to column 1 of the next one;
// placed on row 25, both line ends scroll, so it lands on row 23.
Shown Expected(int k) {
  const int row = PlacedRow(k);
  const int column = PlacedColumn(k);
  if (column + 11 <= 80) return {row, column, FrameColour(k)};
  return {row == 25 ? 23 : row + 1, 1, FrameColour(k)};
}

class ScreenSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MenuState = MenuStateRecord{};
    console::ResetScreen();
    console::Attach(backend);
  }

  // Runs the saver on the main screen through `frames` frames with no key,
  // then ends it with `key`; keeps frames 1 to `frames` as they were shown.
  std::vector<console::ScreenModel> RunFrames(int frames, const std::string& key = "x") {
    std::vector<console::ScreenModel> shown;
    backend.polls = 0;
    backend.onPoll = [&, frames](long polls) {
      // Before poll k + 1 the screen shows frame k.
      if (polls >= 1) shown.push_back(console::Screen());
      if (polls == frames) backend.script.push_back(key);
    };
    MenuState.lastKey = "";
    ScreenSaver();
    backend.onPoll = nullptr;
    return shown;
  }

  // How often the screen changes from the saver's start to its return when
  // the key comes at poll `keyPoll`.
  std::uint64_t ChangesWithKeyAtPoll(int keyPoll) {
    PaintMainScreen();
    backend.script.assign(static_cast<std::size_t>(keyPoll - 1), "");
    backend.script.push_back("x");
    MenuState.lastKey = "";
    const std::uint64_t before = console::Screen().Generation();
    ScreenSaver();
    return console::Screen().Generation() - before;
  }

  MemoryBackend backend;
};

TEST_F(ScreenSaverTest, NamedFramesShowTheTextWhereItLands) {
  PaintMainScreen();
  const std::vector<console::ScreenModel> frames = RunFrames(26);
  ASSERT_EQ(frames.size(), 26u);
  const auto frame = [&](int k) { return TextOn(frames[static_cast<std::size_t>(k - 1)]); };

  EXPECT_EQ(frame(1), (Shown{4, 4, 1}));
  EXPECT_EQ(frame(8), (Shown{25, 25, 8}));
  EXPECT_EQ(frame(9), (Shown{22, 28, 0}));  // placed there, black on black
  EXPECT_EQ(frame(24), (Shown{23, 1, 6}));  // placed at row 25, column 73
  EXPECT_EQ(frame(26), (Shown{20, 1, 8}));  // placed at row 19, column 79
}

TEST_F(ScreenSaverTest, FollowsItsPathAndColoursForTwoCycles) {
  PaintMainScreen();
  const int count = 2 * 208;
  const std::vector<console::ScreenModel> frames = RunFrames(count);
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(count));

  for (int k = 1; k <= count; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const console::ScreenModel& screen = frames[static_cast<std::size_t>(k - 1)];
    const Shown shown = TextOn(screen);
    ASSERT_EQ(shown, Expected(k));
    for (int i = 0; i < static_cast<int>(kText.size()); ++i) {
      ASSERT_EQ(screen.At(shown.row, shown.column + i).foreground, FrameColour(k));
    }
    // The first clear takes the main screen's last colours, brown on cyan;
    // every later one the previous frame's, on black.
    const int background = k == 1 ? 3 : 0;
    for (int row = 1; row <= console::kRows; ++row) {
      for (int column = 1; column <= console::kColumns; ++column) {
        const bool inText = row == shown.row && column >= shown.column &&
                            column < shown.column + static_cast<int>(kText.size());
        ASSERT_EQ(screen.At(row, column).background, inText ? 0 : background)
            << "row " << row << " column " << column;
      }
    }
    if (k > 208) {
      const console::ScreenModel& cycleEarlier = frames[static_cast<std::size_t>(k - 209)];
      EXPECT_EQ(RowText(screen, shown.row), RowText(cycleEarlier, shown.row));
    }
  }
}

// The frame whose poll brings the key is painted in full before the saver
// stops: a key at poll k costs k frames and then the main screen.
TEST_F(ScreenSaverTest, PaintsTheFrameOfTheKeyBeforeItStops) {
  PaintMainScreen();
  const std::uint64_t start = console::Screen().Generation();
  PaintMainScreen();
  const std::uint64_t mainScreen = console::Screen().Generation() - start;
  const std::uint64_t oneFrame = ChangesWithKeyAtPoll(2) - ChangesWithKeyAtPoll(1);
  ASSERT_GT(oneFrame, 0u);
  EXPECT_EQ(ChangesWithKeyAtPoll(1), oneFrame + mainScreen);
  EXPECT_EQ(ChangesWithKeyAtPoll(3), 3 * oneFrame + mainScreen);
}

TEST_F(ScreenSaverTest, EveryRunStartsAfresh) {
  PaintMainScreen();
  const std::vector<console::ScreenModel> first = RunFrames(30);
  PaintMainScreen();
  const std::vector<console::ScreenModel> second = RunFrames(30);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t k = 0; k < first.size(); ++k) {
    EXPECT_EQ(TextOn(first[k]), TextOn(second[k])) << "frame " << k + 1;
  }
}

// The key is left exactly as polled; the main loop overwrites it with its
// next poll, so it is never taken as a menu key.
TEST_F(ScreenSaverTest, AnyKeyEndsItAndBringsTheMainScreen) {
  for (const std::string& key : {std::string("g"), std::string("q"), testing_support::kEsc,
                                 Extended(keys::kDown), std::string("\x03")}) {
    SCOPED_TRACE(testing::PrintToString(key));
    MenuState.currentMenu = 2;
    MenuState.selection = {0, 2, 3, 1, 4, 1};
    MenuState.screenSaverOn = 1;
    MenuState.idleCount = 100000;
    MenuState.lastKey = "";
    PaintMainScreen();
    const console::ScreenModel mainScreen = console::Screen();
    backend.script = {"", "", key, "next"};
    backend.polls = 0;

    ScreenSaver();

    EXPECT_EQ(MenuState.lastKey, key);
    EXPECT_EQ(MenuState.idleCount, 0);
    EXPECT_EQ(MenuState.currentMenu, 2);
    EXPECT_EQ(MenuState.selection, (std::array<float, 6>{0, 2, 3, 1, 4, 1}));
    EXPECT_EQ(MenuState.screenSaverOn, 1);
    EXPECT_EQ(backend.polls, 3);
    EXPECT_EQ(backend.script, (std::deque<std::string>{"next"}));
    for (int row = 1; row <= console::kRows; ++row) {
      for (int column = 1; column <= console::kColumns; ++column) {
        ASSERT_EQ(console::Screen().At(row, column), mainScreen.At(row, column))
            << "row " << row << " column " << column;
      }
    }
  }
}

}  // namespace
