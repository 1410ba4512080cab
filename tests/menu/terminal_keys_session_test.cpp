// Ctrl+L and Ctrl+Z on the terminal: keys like any other wherever the
// program polls, with the terminal's own act added (the terminal drawn
// whole; the program stopped as a job and, once continued, going on with
// the key).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "menu/menu_state.h"
#include "tests/menu/session_program.h"
#include "tests/support/fake_port.h"

namespace {

using namespace std::chrono_literals;
using console::keys::kRedraw;
using console::keys::kSuspend;
using testing_support::FakePort;

struct Typed {
  FakePort::Duration at;
  std::string bytes;
};

// Where a key is typed: what was typed before it, whether the saver has
// started by then, and whether the program waits there in the closing
// sequence of a failure report.
struct Place {
  const char* name;
  std::vector<Typed> typed;
  bool saver = false;
  bool failing = false;
};

constexpr char kDownBytes[] = "\x1b[B";

const std::vector<Place>& Places() {
  static const std::vector<Place> places = {
      {"main screen", {}},
      {"pull-down", {{100ms, "g"}}},
      {"quit box", {{100ms, "q"}}},
      {"documents question", {{100ms, "d"}, {300ms, "\r"}}},
      {"help panel", {{100ms, "h"}, {300ms, "\r"}}},
      {"about panel", {{100ms, "h"}, {300ms, kDownBytes}, {500ms, "\r"}}},
      {"after D, Enter, Esc", {{100ms, "d"}, {300ms, "\r"}, {500ms, "\x1b"}}},
      {"after G, Q, N", {{100ms, "g"}, {300ms, "q"}, {500ms, "n"}}},
      {"after U, Enter, Enter", {{100ms, "u"}, {300ms, "\r"}, {500ms, "\r"}}},
      {"screen saver", {{29s, ""}}, true},
      {"after the saver, Games open", {{100ms, "g"}, {29s, "a"}}, true},
      {"closing sequence", {{100ms, "g"}, {300ms, "\r"}, {500ms, "c:\r"}}, false, true},
  };
  return places;
}

// What a run left: the screen, the terminal cell by cell, the idle count,
// and how often the program stopped as a job.
struct Outcome {
  std::vector<std::string> screenRows;
  std::vector<std::string> terminalRows;
  float idleCount = 0;
  int stops = 0;
  std::vector<FakePort::Duration> stopTimes;
  int messages = 0;  // too-small messages drawn
  bool saverShown = false;
  bool ended = false;
};

// The row as it looks: its text, and each cell's colours (a blank's
// background alone, as its foreground does not show).
std::string TerminalRow(const testing_support::VtermScreen& terminal, int row) {
  std::string cells = terminal.RowText(row) + " |";
  for (int column = 1; column <= terminal.Columns(); ++column) {
    const auto cell = terminal.Cell(row, column);
    const bool blank = cell.codePoint == 0 || cell.codePoint == U' ';
    cells += ' ' + (blank ? std::string("_") : std::to_string(cell.foregroundIndex)) + '/' +
             std::to_string(cell.backgroundIndex) + (cell.blink ? "b" : "");
  }
  return cells;
}

std::string ScreenRow(const console::ScreenModel& screen, int row) {
  std::string cells;
  for (const console::Cell& cell : screen.Row(row)) {
    cells += std::to_string(cell.code) + ':' + std::to_string(cell.foreground) + '/' +
             std::to_string(cell.background) + ' ';
  }
  return cells;
}

// The program from its start on the fake port: the place's keys, then what
// `script` adds.
Outcome RunScripted(const Place& place, const std::function<void(FakePort&)>& script) {
  FakePort port;
  for (const Typed& typed : place.typed) port.Type(typed.at, typed.bytes);
  script(port);
  if (place.failing) port.commands.push_back({.writes = {}, .error = ENOENT});

  Outcome outcome;
  outcome.ended = menu_testing::RunOnSession(port).has_value();
  for (int row = 1; row <= console::kRows; ++row) {
    outcome.screenRows.push_back(ScreenRow(console::Screen(), row));
    outcome.terminalRows.push_back(TerminalRow(port.Terminal(), row));
  }
  outcome.idleCount = MenuState.idleCount;
  outcome.saverShown = port.Output().find("SCREEN SAVER") != std::string::npos;
  outcome.stops = static_cast<int>(std::count(port.log.begin(), port.log.end(), "stop as a job"));
  outcome.stopTimes = port.jobStops;
  const std::string output = port.Output();
  for (auto at = output.find("enlarge"); at != std::string::npos; at = output.find("enlarge", at + 1)) {
    ++outcome.messages;
  }
  return outcome;
}

// The place's keys, then `key` a second later, and a second of idle polls
// after it. With `scribble`, something else writes on the terminal just
// before the key.
Outcome RunProgram(const Place& place, const std::string& key, bool scribble) {
  return RunScripted(place, [&](FakePort& port) {
    const FakePort::Duration keyAt = (place.typed.empty() ? 0ms : place.typed.back().at) + 1s;
    if (scribble) port.Scribble(keyAt - 10ms, "\x1b[44m\x1b[5;5Hwritten by someone else\x1b[0m");
    port.Type(keyAt, key);
    port.EndAt(keyAt + 1s);
  });
}

// Idle polls in the second after the key: a few more or fewer as the
// frames pace them, where a key not taken as one would leave the second
// before it counted too.
constexpr float kIdlePollsApart = 20;

TEST(TerminalKeysAsKeys, ActAsXDoesPlusTheTerminalsAct) {
  const struct {
    const char* name;
    std::string key;
  } terminalKeys[] = {{"Ctrl+L", kRedraw}, {"Ctrl+Z", kSuspend}};
  for (const Place& place : Places()) {
    const Outcome x = RunProgram(place, "x", false);
    ASSERT_EQ(x.saverShown, place.saver) << place.name;
    for (const auto& terminalKey : terminalKeys) {
      SCOPED_TRACE(std::string(terminalKey.name) + " at the " + place.name);
      // The program ends at once in the closing sequence: nothing is drawn
      // again there.
      const Outcome outcome = RunProgram(place, terminalKey.key, !place.failing);
      EXPECT_EQ(outcome.ended, x.ended);
      for (std::size_t row = 0; row < x.screenRows.size(); ++row) {
        EXPECT_EQ(outcome.screenRows[row], x.screenRows[row]) << "row " << row + 1 << " of the screen";
        EXPECT_EQ(outcome.terminalRows[row], x.terminalRows[row]) << "row " << row + 1;
      }
      EXPECT_NEAR(outcome.idleCount, x.idleCount, kIdlePollsApart);
      // The closing sequence ends the program at once, without a stop.
      EXPECT_EQ(outcome.stops, terminalKey.key == kSuspend && !place.failing ? 1 : 0);
    }
  }
}

// Typed at the too-small message, the key does once the screen shows again
// what it does typed then at a visible screen. Where a routine polls, the
// terminal's act comes at once, at the message: Ctrl+L draws it again,
// Ctrl+Z stops the program, and not a second time when the key goes on. The
// line editor, where neither is a terminal's act, only takes the key.
TEST(TerminalKeysAsKeys, AtTheTooSmallMessageTheKeyWaits) {
  constexpr FakePort::Duration kShrunkAt = 1s, kKeyAt = 1500ms, kBackAt = 2s, kEnd = 3s;
  const struct {
    Place place;
    bool lineEditor;
  } places[] = {
      {{"main screen", {}}, false},
      {{"help panel", {{100ms, "h"}, {300ms, "\r"}}}, false},
      {{"line editor", {{100ms, "g"}, {300ms, "\r"}}}, true},
  };
  const struct {
    const char* name;
    std::string key;
  } terminalKeys[] = {{"Ctrl+L", kRedraw}, {"Ctrl+Z", kSuspend}};
  for (const auto& [place, lineEditor] : places) {
    for (const auto& terminalKey : terminalKeys) {
      SCOPED_TRACE(std::string(terminalKey.name) + " at the " + place.name);
      const Outcome shown = RunScripted(place, [&](FakePort& port) {
        port.Type(kBackAt, terminalKey.key);
        port.EndAt(kEnd);
      });
      const Outcome atMessage = RunScripted(place, [&](FakePort& port) {
        port.Resize(kShrunkAt, 20, 60);
        port.Type(kKeyAt, terminalKey.key);
        port.Resize(kBackAt, 25, 80);
        port.EndAt(kEnd);
      });
      for (std::size_t row = 0; row < shown.screenRows.size(); ++row) {
        EXPECT_EQ(atMessage.screenRows[row], shown.screenRows[row]) << "row " << row + 1 << " of the screen";
        EXPECT_EQ(atMessage.terminalRows[row], shown.terminalRows[row]) << "row " << row + 1;
      }
      EXPECT_NEAR(atMessage.idleCount, shown.idleCount, kIdlePollsApart);
      EXPECT_EQ(atMessage.stops, shown.stops);
      const bool stops = terminalKey.key == kSuspend && !lineEditor;
      const auto stopsAtMessage = std::count_if(atMessage.stopTimes.begin(), atMessage.stopTimes.end(),
                                                [&](FakePort::Duration at) { return at < kBackAt; });
      EXPECT_EQ(stopsAtMessage, stops ? 1 : 0);
      // Drawn when the terminal shrank, and again for the act.
      EXPECT_EQ(atMessage.messages, lineEditor ? 1 : 2);
    }
  }
}

}  // namespace
