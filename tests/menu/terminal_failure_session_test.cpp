// A terminal that can no longer be read or written, on the fake port: the
// program ends with the failure report where it can still be shown, or with
// a line on standard error where it cannot; in either case at once, without
// calling the port round and round.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/menu/session_program.h"
#include "tests/support/fake_port.h"

namespace {

using namespace std::chrono_literals;
using testing_support::FakePort;

constexpr FakePort::Duration kFailsAt = 1s;

struct Ending {
  std::optional<testing_support::PortEnded> ended;
  bool spinning = false;
  std::vector<std::string> rows;  // the terminal's
  long calls = 0;
  FakePort::Duration took{0};  // from the failure to the end
  bool raw = false;
};

Ending RunUntilEnd(const std::vector<std::pair<FakePort::Duration, std::string>>& typed, bool readsFail,
                   bool writesFail) {
  FakePort port;
  for (const auto& [at, bytes] : typed) port.Type(at, bytes);
  if (readsFail) port.FailReads(kFailsAt);
  if (writesFail) port.FailWrites(kFailsAt);
  port.EndAt(kFailsAt + 10s);
  // md writes and takes until after the failure; the installer cannot start.
  port.commands.push_back({.writes = "md wrote\r\n", .takes = kFailsAt});
  port.commands.push_back({.writes = {}, .error = ENOENT});
  Ending ending;
  try {
    ending.ended = menu_testing::RunOnSession(port);
  } catch (const testing_support::Spinning&) {
    ending.spinning = true;
  }
  for (int row = 1; row <= port.Terminal().Rows(); ++row) ending.rows.push_back(port.Terminal().RowText(row));
  ending.calls = port.callsSinceFailure;
  ending.took = port.Elapsed() - kFailsAt;
  ending.raw = port.InRawMode();
  return ending;
}

bool Shows(const Ending& ending, const std::string& text) {
  for (const std::string& row : ending.rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(TerminalFailure, EndsAtOnceWithTheReportOrALine) {
  const struct {
    const char* name;
    std::vector<std::pair<FakePort::Duration, std::string>> typed;  // the last at the failure
    bool readsFail;
    bool writesFail;
    std::string report;  // "": none shown
    std::string note;  // how it begins
  } cases[] = {
      {"a read at the main screen", {{kFailsAt, "a"}}, true, false,
       "Device I/O error in module MENU     at address 0001:0040",
       "quorbelta: the terminal cannot be read: Bad file descriptor"},
      {"a read in the line editor", {{100ms, "g"}, {300ms, "\r"}, {kFailsAt, "a"}}, true, false,
       "Device I/O error in module MENU     at address 0004:0010",
       "quorbelta: the terminal cannot be read: Bad file descriptor"},
      {"a read while the report asks for the cursor",
       {{10ms, "g"}, {20ms, "\r"}, {30ms, "c:\\x\r"}}, true, false,
       "Illegal function call in module MENU     at address 0004:0200",
       "quorbelta: cannot start the command interpreter"},
      {"a write at the main screen", {{kFailsAt, "g"}}, false, true, "",
       "quorbelta: the terminal cannot be written: Input/output error"},
      {"a read, and the report's write", {{kFailsAt, "a"}}, true, true, "",
       "quorbelta: the terminal cannot be written: Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Ending ending = RunUntilEnd(c.typed, c.readsFail, c.writesFail);
    EXPECT_FALSE(ending.spinning) << "the port called round and round";
    ASSERT_TRUE(ending.ended) << "the program went on";
    EXPECT_EQ(ending.ended->status, 1);
    EXPECT_EQ(ending.ended->note.substr(0, c.note.size()), c.note);
    EXPECT_FALSE(ending.raw);
    // A report is written, its closing pause waited, and no key awaited.
    EXPECT_LE(ending.calls, 10);
    EXPECT_LE(ending.took, 1s);
    if (c.report.empty()) continue;
    EXPECT_TRUE(Shows(ending, c.report));
    EXPECT_TRUE(Shows(ending, "Hit any key to return to system"));
  }
}

}  // namespace
