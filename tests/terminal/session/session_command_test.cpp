// Handing the terminal to a command and taking it back.
#include <cerrno>
#include <csignal>

#include "tests/pty/vterm_screen.h"
#include "tests/terminal/session/session_fixture.h"

namespace {

using namespace session_testing;
using console::CommandOutcome;
namespace sequences = terminal::sequences;

// A session of its own for each case of a table, polled once.
struct OwnSession {
  explicit OwnSession(int rows = 25) : port(rows, 80), session(port, {}, "UTF-8") { session.PollInput(screen); }
  FakePort port;
  terminal::Session session;
  console::ScreenModel screen;
};

class SessionCommand : public SessionTest {
 protected:
  void SetUp() override {
    Start();
    Poll();
  }
  // What the session wrote since piece `first` of its output.
  std::string WrittenSince(std::size_t first) const {
    std::string out;
    for (std::size_t piece = first; piece < port.written.size(); ++piece) out += port.written[piece].bytes;
    return out;
  }
};

// The terminal given back before the command; taken back, with the menu's
// modes and the resets, once the program needs it again; those that move
// the cursor with the next frame. Nobody is asked where the cursor is.
TEST_F(SessionCommand, TheTerminalChangesHandsInOrder) {
  port.log.clear();
  EXPECT_EQ(Run(), CommandOutcome::kFinished);
  EXPECT_EQ(port.log, (std::vector<std::string>{"write", "hand over", "run"}));
  ASSERT_EQ(port.ran.size(), 1u);
  EXPECT_EQ(port.ran[0].argv, std::vector<std::string>{"command"});
  Poll();
  EXPECT_EQ(port.log, (std::vector<std::string>{"write", "hand over", "run", "take back", "write"}));
  const std::string after = port.written.back().bytes;
  EXPECT_EQ(after.find(sequences::kHideCursor), 0u);
  screen.WriteText("drawn");
  Poll();
  const std::string frame = port.written.back().bytes;
  for (std::size_t reset = 0; reset < std::size(sequences::kModesCommandsLeave); ++reset) {
    const std::string& in = reset < sequences::kResetsMovingTheCursor ? frame : after;
    EXPECT_NE(in.find(sequences::kModesCommandsLeave[reset]), std::string::npos) << reset;
  }
  EXPECT_EQ(port.Output().find(sequences::kAskCursorPosition), std::string::npos);
}

// The command gets the environment it was given; whether a file can run,
// the port says.
TEST_F(SessionCommand, EnvironmentAndLookUpsGoThroughThePort) {
  const console::CommandEnvironment environment = {{"QUORBELTA_MENU", "1"}};
  EXPECT_EQ(Session().Run({"command"}, environment, screen).outcome, CommandOutcome::kFinished);
  ASSERT_EQ(port.ran.size(), 1u);
  EXPECT_EQ(port.ran[0].environment, environment);
  port.unrunnable["/no/shell"] = "No such file or directory";
  EXPECT_EQ(Session().WhyNotRunnable("/no/shell"), "No such file or directory");
  EXPECT_EQ(Session().WhyNotRunnable("/bin/sh"), std::nullopt);
}

// The second command of an install gets the terminal as the first left it,
// as from a shell: not a byte in between, no mode switched on and off.
TEST_F(SessionCommand, TheNextCommandGetsTheTerminalAsItIs) {
  port.commands.push_back({"md's line\r\n"});
  port.commands.push_back({"installer's line\r\n"});
  port.log.clear();
  Run("md");
  const std::size_t before = port.written.size();
  Run("installer");
  EXPECT_EQ(port.written.size(), before);
  EXPECT_EQ(port.log, (std::vector<std::string>{"write", "hand over", "run", "run"}));
  EXPECT_EQ(port.Terminal().RowText(2, 1, 16), "installer's line");
}

// Taken back in between, with nothing drawn: the next command still writes
// on below the last one's lines, where its cursor was left.
TEST_F(SessionCommand, AfterATakeBackTheNextCommandWritesOnBelow) {
  port.commands.push_back({"first\r\n"});
  port.commands.push_back({"second"});
  Run("first");
  Poll();
  Run("second");
  EXPECT_EQ(port.Terminal().RowText(1, 1, 5), "first");
  EXPECT_EQ(port.Terminal().RowText(2, 1, 6), "second");
}

// The program ends right after a command that left a scroll region: the
// shell's prompt goes where the command left the cursor, and its lines
// scroll the whole terminal.
TEST_F(SessionCommand, AnEndRightAfterItResetsInPlace) {
  port.commands.push_back({"\x1b[3;10r\x1b[8;1Hcommand\r\n"});
  Run();
  End();
  EXPECT_EQ(port.Terminal().CursorRow(), 9);
  EXPECT_EQ(port.Terminal().CursorColumn(), 1);
  for (int line = 1; line <= 30; ++line) port.Terminal().Feed("\r\nshell line " + std::to_string(line));
  EXPECT_EQ(port.Terminal().RowText(25, 1, 13), "shell line 30");
}

// A command that sets origin mode and leaves it; the next writer sets a
// scroll region, which homes the cursor, and writes. Only the origin mode's
// own reset puts that text on row 1 rather than the region's top.
TEST_F(SessionCommand, OriginModeLeftOnIsResetOnItsOwn) {
  port.commands.push_back({"\x1b[?6h"});
  port.commands.push_back({"\x1b[5;20rfrom the top"});
  Run("first");
  screen.MoveCursor(25, 1);
  screen.WriteText("drawn");
  Poll();
  Run("second");
  EXPECT_EQ(port.Terminal().RowText(1, 1, 12), "from the top");
  EXPECT_EQ(port.Terminal().RowText(5).find("from the top"), std::string::npos);
}

// What a command wrote stays while the screen only adds to it; a resize
// may have moved it, so the next change draws the whole screen.
TEST_F(SessionCommand, AResizeAfterItDrawsTheScreenWhole) {
  port.Resize(port.Elapsed() + 10ms, 30, 90);
  screen.WriteText("the screen");
  PollFor(100ms);
  port.commands.push_back({"\x1b[5;1Hcommand output"});
  Run();
  screen.MoveCursor(10, 1);
  screen.PlainWrite("report");
  PollFor(100ms);
  EXPECT_EQ(port.Terminal().RowText(5, 1, 14), "command output") << "kept while the screen adds to it";
  port.Resize(port.Elapsed() + 10ms, 32, 95);  // the screen stays where it stood
  PollFor(100ms);
  EXPECT_FALSE(Shows("command output"));
  EXPECT_TRUE(Shows("the screen"));
  EXPECT_TRUE(Shows("report"));
}

// What a command can leave set: the menu's screens come out right after
// it, whole and in part, and the shell after the program gets a terminal
// as it expects one.
TEST(SessionModesACommandLeaves, AreResetOnTakingBack) {
  const struct {
    const char* what;
    const char* sequences;
  } cases[] = {
      {"a scroll region and origin mode", "\x1b[5;10r\x1b[?6h"},
      {"insert mode", "\x1b[4h"},
      {"the alternate screen", "\x1b[?1049h"},
      {"line drawing characters", "\x1b(0"},
      {"no autowrap", "\x1b[?7l"},
      {"application cursor keys and keypad", "\x1b[?1h\x1b="},
      {"the whole screen in reverse video", "\x1b[?5h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakePort port;
    terminal::Session session(port, {}, "UTF-8");
    console::ScreenModel screen;
    const auto shows = [&] {
      for (int row = 1; row <= console::kRows; ++row) {
        std::string text;
        for (int column = 1; column <= console::kColumns; ++column) text += static_cast<char>(screen.At(row, column).code);
        if (port.Terminal().RowText(row) != text) return ::testing::AssertionFailure() << "row " << row;
      }
      return ::testing::AssertionSuccess();
    };
    session.PollInput(screen);
    port.commands.push_back({c.sequences});
    session.Run({"command"}, {}, screen);

    for (int row = 1; row <= console::kRows; ++row) {
      screen.MoveCursor(row, 1);
      screen.WriteText("row " + std::to_string(row) + std::string(70, 'q'));
    }
    session.PollInput(screen);
    EXPECT_TRUE(shows()) << "the whole screen";
    screen.MoveCursor(12, 30);
    screen.WriteText("a partial update");
    session.PollInput(screen);
    EXPECT_TRUE(shows()) << "a part of it";

    EXPECT_FALSE(port.Terminal().ReverseScreen());
    EXPECT_THROW(session.End(0, screen), PortEnded);
    EXPECT_FALSE(port.Terminal().AlternateScreen());
    testing_support::VtermScreen fresh;
    for (const auto key : {testing_support::VtermScreen::Key::kUp, testing_support::VtermScreen::Key::kKeypadEnter}) {
      EXPECT_EQ(port.Terminal().Sends(key), fresh.Sends(key)) << "not as a terminal fresh from a reset";
    }
    const int column = port.Terminal().CursorColumn();
    port.Terminal().Feed(std::string(100, 'x'));
    EXPECT_EQ(port.Terminal().CursorColumn(), (column + 99) % 80 + 1) << "the shell's long line does not wrap";
    for (int line = 1; line <= 30; ++line) port.Terminal().Feed("\r\nshell line " + std::to_string(line));
    EXPECT_EQ(port.Terminal().RowText(25, 1, 13), "shell line 30") << "the shell's lines do not scroll the whole screen";
    EXPECT_EQ(port.Terminal().RowText(24, 1, 13), "shell line 29");
  }
}

TEST_F(SessionCommand, TheCommandWritesInTheProgramsColours) {
  screen.SetColourPair(7, 0);
  port.commands.push_back({"\r\nwritten"});
  Run();
  for (int column = 1; column <= 7; ++column) {
    EXPECT_EQ(port.Terminal().ForegroundIndex(2, column), testing_support::kVtermIndex[7]) << column;
    EXPECT_EQ(port.Terminal().BackgroundIndex(2, column), testing_support::kVtermIndex[0]) << column;
  }
}

TEST_F(SessionCommand, CursorGoesWhereTheCommandLeftIt) {
  port.commands.push_back({"\x1b[7;12Hprompt> "});
  Run();
  Session().FollowCommandCursor(screen);
  EXPECT_EQ(screen.CursorRow(), 7);
  EXPECT_EQ(screen.CursorColumn(), 20);
}

// What the program writes after a command without clearing the screen (the
// failure report) follows the command's lines however late the terminal
// says where its cursor is, or where it never does; the keys typed
// meanwhile stay, in order, and no answer becomes one. A command may have
// left its own question unanswered: its answer, the cursor at the top, is
// not the program's.
TEST(SessionCursorAnswer, TheReportFollowsTheCommandsLines) {
  const struct {
    const char* what;
    std::optional<FakePort::Duration> delay;
    bool commandAsks;
  } cases[] = {
      {"at once", 0ms, false},           {"after 250 ms", 250ms, false},
      {"after 300 ms", 300ms, false},    {"after 2 s", 2s, false},
      {"never", std::nullopt, false},    {"a command's answer first", 0ms, true},
      {"a command's answer first, 2 s", 2s, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OwnSession own;
    auto& [port, session, screen] = own;
    port.answerDelay = c.delay;
    std::string writes = c.commandAsks ? "\x1b[6n" : "";
    writes += "md says 1\r\nmd says 2\r\n";
    port.commands.push_back({writes, 10ms, 0, 0, false});
    port.Type(port.Elapsed() + 20ms, "a");
    session.Run({"md"}, {}, screen);
    session.FollowCommandCursor(screen);
    screen.PlainLineEnd();
    screen.PlainWrite("Illegal function call");
    session.Pause(screen, 10ms);
    port.Type(port.Elapsed() + 10ms, "b");
    EXPECT_EQ(port.Terminal().RowText(1, 1, 9), "md says 1");
    EXPECT_EQ(port.Terminal().RowText(2, 1, 9), "md says 2");
    EXPECT_EQ(port.Terminal().RowText(4, 1, 21), "Illegal function call");
    if (c.delay) {
      EXPECT_EQ(screen.CursorRow(), 4) << "the answer taken";
    }
    EXPECT_EQ(session.WaitKey(screen), "a");
    EXPECT_EQ(session.WaitKey(screen), "b");
    EXPECT_EQ(Count(port.Output(), sequences::kAskCursorPosition), 1);
    screen.PlainLineEnd();
    EXPECT_THROW(session.End(1, screen), PortEnded);
    EXPECT_EQ(port.Terminal().CursorRow(), 5) << "the shell's prompt below the report";
    EXPECT_EQ(port.Terminal().CursorColumn(), 1);
  }
}

// The resize signal went to the command's group, not to the program: the
// size is found when the terminal comes back. Larger, the screen repainted
// after the command stands in the middle again; smaller than the screen,
// the message asks for more, until the terminal is large enough again.
TEST(SessionResizeDuringACommand, IsFoundOnTakingBack) {
  const struct {
    const char* what;
    int rows;
    int columns;
  } cases[] = {{"enlarged", 31, 90}, {"shrunk", 20, 70}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OwnSession own;
    auto& [port, session, screen] = own;
    port.commands.push_back({"", 100ms});
    port.Resize(port.Elapsed() + 50ms, c.rows, c.columns);
    session.Run({"command"}, {}, screen);
    screen.Clear();
    screen.WriteText("the screen");
    if (c.rows < 25) port.Resize(port.Elapsed() + 200ms, 25, 80);
    const std::size_t before = port.written.size();
    session.PollInput(screen);
    std::string since;
    for (std::size_t piece = before; piece < port.written.size(); ++piece) since += port.written[piece].bytes;
    if (c.rows < 25) {
      EXPECT_NE(since.find("Please enlarge it."), std::string::npos);
      EXPECT_EQ(port.Terminal().RowText(1, 1, 10), "the screen") << "once large enough again";
    } else {
      EXPECT_EQ(port.Terminal().RowText(4, 6, 15), "the screen");
    }
  }
}

// Nothing ran: the screen's cursor is where the report goes.
TEST_F(SessionCommand, ACommandThatCannotStartAsksNothing) {
  port.commands.push_back({"", 0us, ENOENT});
  port.commands.push_back({"", 0us, ENOMEM});
  const std::size_t before = port.written.size();
  EXPECT_EQ(Run(), CommandOutcome::kCannotStart);
  EXPECT_EQ(Run(), CommandOutcome::kNoMemory);
  Session().FollowCommandCursor(screen);
  EXPECT_EQ(Count(WrittenSince(before), sequences::kAskCursorPosition), 0);
  EXPECT_TRUE(port.InRawMode());
}

// Why a command did not start, in the words the failure's note gives: a
// limit on processes is not a lack of memory.
TEST_F(SessionCommand, AStartFailureNamesItsCause) {
  struct Case {
    int error;
    CommandOutcome outcome;
    std::string reason;
  };
  for (const Case& c : {Case{ENOMEM, CommandOutcome::kNoMemory, ""},
                        Case{EAGAIN, CommandOutcome::kCannotStart, "the limit of processes (ulimit -u) is reached"},
                        Case{E2BIG, CommandOutcome::kCannotStart, "its arguments and environment take more room than the system gives"},
                        Case{ENOEXEC, CommandOutcome::kCannotStart,
                             "it is no program this system can run (no binary, no #! line)"},
                        Case{EACCES, CommandOutcome::kCannotStart, "Permission denied"}}) {
    port.commands.push_back({"", 0us, c.error});
    const console::CommandResult result = RunFor();
    EXPECT_EQ(result.outcome, c.outcome) << c.reason;
    EXPECT_EQ(result.reason, c.reason);
  }
}

// An ending signal while the command ran ends the program by it, the
// terminal in the user's modes and colours, the cursor left where it is.
TEST_F(SessionCommand, EndingSignalDuringItEndsByIt) {
  port.commands.push_back({"output", 0us, 0, SIGTERM});
  try {
    Run();
    ADD_FAILURE() << "the program went on";
  } catch (const PortEnded& ended) {
    EXPECT_EQ(ended.signal, SIGTERM);
  }
  EXPECT_FALSE(port.InRawMode());
  const std::string last = port.written.back().bytes;
  EXPECT_NE(last.find(std::string(sequences::kNormalVideo) + std::string(sequences::kResetRendition)),
            std::string::npos)
      << "a screen the command left reversed is given back normal, in the default colours";
  EXPECT_EQ(last.find(sequences::kAskCursorPosition), std::string::npos);
}

// On a terminal taller than the screen: the report follows the command's
// lines, scrolling them up with the screen where they reach its last row,
// below them where they run on past it; and the shell after the program
// has the whole terminal to scroll in.
TEST(SessionCursorAnswer, OnATallerTerminal) {
  for (const int lines : {24, 28}) {
    SCOPED_TRACE(std::to_string(lines) + " lines");
    OwnSession own(30);
    auto& [port, session, screen] = own;
    std::string writes;
    for (int line = 1; line <= lines; ++line) writes += "md says " + std::to_string(line) + "\r\n";
    port.commands.push_back({writes});
    session.Run({"md"}, {}, screen);
    session.FollowCommandCursor(screen);
    screen.PlainLineEnd();
    screen.PlainWrite("Illegal function call");
    screen.PlainLineEnd();
    session.Pause(screen, 10ms);
    const int report = port.Terminal().CursorRow() - 1;
    EXPECT_EQ(port.Terminal().RowText(report, 1, 21), "Illegal function call");
    EXPECT_EQ(port.Terminal().RowText(report - 2, 1, 10), "md says " + std::to_string(lines));
    EXPECT_THROW(session.End(1, screen), PortEnded);
    port.Terminal().Feed(std::string(10, '\n'));
    EXPECT_EQ(port.Terminal().CursorRow(), 30) << "ten line feeds reach the bottom row";
  }
}

// A command that makes G1 the line-drawing set, shifts out to it and asks
// for focus reports: letters are letters again, for the menu and for the
// shell after the program, however it ends.
TEST(SessionShiftOut, IsUndoneAfterTheCommandAndOnTheWayOut) {
  enum class After { kTheMenuDraws, kTheEnd, kAnEndingSignal };
  const struct {
    const char* what;
    After after;
  } cases[] = {{"the menu draws", After::kTheMenuDraws},
               {"the end", After::kTheEnd},
               {"an ending signal", After::kAnEndingSignal}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OwnSession own;
    auto& [port, session, screen] = own;
    port.commands.push_back({"\x1b)0\x0e\x1b[?1004h", 0us, 0, c.after == After::kAnEndingSignal ? SIGTERM : 0});
    if (c.after == After::kTheMenuDraws) {
      session.Run({"command"}, {}, screen);
      screen.MoveCursor(20, 1);
      screen.WriteText("lq");
      session.PollInput(screen);
    } else {
      EXPECT_THROW(
          {
            session.Run({"command"}, {}, screen);
            session.End(0, screen);
          },
          PortEnded);
      port.Terminal().Feed("\x1b[20Hlq");
    }
    EXPECT_EQ(port.Terminal().RowText(20, 1, 2), "lq");
    EXPECT_NE(port.Output().find(sequences::kFocusReportsOff), std::string::npos);
  }
}

}  // namespace
