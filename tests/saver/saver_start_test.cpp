// The saver as the main loop starts it on the terminal: after 100,000 empty
// polls, which the session's pacing stretches to some 27 s, in simulated time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "console/console.h"
#include "menu/main_program.h"
#include "menu/menu_state.h"
#include "terminal/charset/cp437.h"
#include "terminal/session/session.h"
#include "tests/support/fake_port.h"

namespace {

using namespace std::chrono_literals;
using testing_support::FakePort;

// When the terminal was first sent `text`; none when never.
std::optional<FakePort::Duration> FirstSent(const FakePort& port, std::string_view text) {
  for (const FakePort::Written& piece : port.written) {
    if (piece.bytes.find(text) != std::string::npos) {
      return std::chrono::duration_cast<FakePort::Duration>(piece.at - port.Start());
    }
  }
  return std::nullopt;
}

// The row as the terminal shows the model's glyphs.
std::string GlyphRow(const console::ScreenModel& screen, int row) {
  std::string text;
  for (int column = 1; column <= console::kColumns; ++column) {
    text += terminal::Cp437Glyph(screen.At(row, column).code);
  }
  return text;
}

TEST(SaverStart, AfterTheIdlePollsAndTheWakingKeyIsNotActedOn) {
  FakePort port;
  port.Type(40s, "g");
  port.EndAt(45s);
  terminal::Session session(port, {}, "UTF-8");
  MenuState = MenuStateRecord{};
  console::ResetScreen();
  console::Attach(session);
  EXPECT_THROW(MainProgram(), testing_support::SimulationOver);

  const auto saverFrom = FirstSent(port, "SCREEN SAVER");
  ASSERT_TRUE(saverFrom);
  EXPECT_GE(*saverFrom, 26s);
  EXPECT_LE(*saverFrom, 29s);
  // Woken by the key, which opened no menu: the main screen as it was.
  EXPECT_EQ(MenuState.currentMenu, 0);
  for (int row = 1; row <= console::kRows; ++row) {
    EXPECT_EQ(port.Terminal().RowText(row).find("SCREEN SAVER"), std::string::npos) << "row " << row;
    EXPECT_EQ(port.Terminal().RowText(row), GlyphRow(console::Screen(), row)) << "row " << row;
  }
}

}  // namespace
