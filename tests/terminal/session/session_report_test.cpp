// The failure report over what a command left on the terminal.
#include "console/failure.h"
#include "tests/pty/vterm_screen.h"
#include "tests/terminal/session/session_fixture.h"

namespace {

using namespace session_testing;
using testing_support::kVtermIndex;

constexpr std::string_view kReport = "Illegal function call in module MENU     at address 0004:0124";
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";
constexpr int kRed = 4;

// A command paints rows 2 to 4 red and leaves the cursor on row 1: the report
// that follows it on row 2, and the closing sequence's line on row 4, are
// written whole, their blanks too, in the colours the program gave the
// command; past their ends the rows keep what the command wrote.
void ReportOverAPaintedCommand(terminal::Capabilities capabilities) {
  FakePort port;
  terminal::Session session(port, capabilities, "UTF-8");
  console::ScreenModel screen;
  session.PollInput(screen);
  port.commands.push_back({"\x1b[41m\x1b[2;1H\x1b[2K\x1b[3;1H\x1b[2K\x1b[4;1H\x1b[2K\x1b[0m\x1b[1;1H"});
  session.Run({"paint"}, {}, screen);
  port.Type(port.Elapsed() + 1s, "x");
  EXPECT_THROW(console::FailureReport(screen, session, console::kIllegalFunctionCall,
                                      console::FailureSite::kCommandTooLong),
               PortEnded);

  const testing_support::VtermScreen& terminal = port.Terminal();
  const struct {
    int row;
    std::string_view text;
  } lines[] = {{2, kReport}, {3, ""}, {4, kHitAnyKey}};
  for (const auto& line : lines) {
    SCOPED_TRACE("row " + std::to_string(line.row));
    const int end = static_cast<int>(line.text.size());
    if (end > 0) {
      EXPECT_EQ(terminal.RowText(line.row, 1, end), line.text);
    }
    for (int column = 1; column <= console::kColumns; ++column) {
      const bool inText = column <= end;
      EXPECT_EQ(terminal.BackgroundIndex(line.row, column), kVtermIndex[inText ? 0 : kRed]) << column;
      if (inText) {
        EXPECT_EQ(terminal.ForegroundIndex(line.row, column), kVtermIndex[7]) << column;
      }
    }
  }
}

// On terminals that erase in colour and those that do not: an erase would
// reach the command's cells beside the text.
TEST(SessionReport, OverCommandOutputWritesEveryCharacter) {
  terminal::Capabilities erasingInColour;
  erasingInColour.colouredErase = true;
  erasingInColour.eraseCharacters = true;
  for (const terminal::Capabilities& capabilities : {terminal::Capabilities{}, erasingInColour}) {
    SCOPED_TRACE(capabilities.colouredErase ? "erasing in colour" : "erasing in the default colours");
    ReportOverAPaintedCommand(capabilities);
  }
}

}  // namespace
