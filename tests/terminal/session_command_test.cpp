// Handing the terminal to a command and taking it back.
#include <cerrno>
#include <csignal>

#include "tests/pty/vterm_screen.h"
#include "tests/terminal/session_fixture.h"

namespace {

using namespace session_testing;
using console::CommandOutcome;
namespace sequences = terminal::sequences;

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

TEST_F(SessionCommand, TheTerminalChangesHandsInOrder) {
  port.log.clear();
  EXPECT_EQ(Run(), CommandOutcome::kFinished);
  // The terminal given back before the command; the menu's modes and the
  // resets once raw mode is back.
  const std::vector<std::string> expected = {"write", "hand over", "run", "take back", "write"};
  EXPECT_EQ(port.log, expected);
  ASSERT_EQ(port.ran.size(), 1u);
  EXPECT_EQ(port.ran[0].argv, std::vector<std::string>{"command"});
  const std::string after = port.written.back().bytes;
  EXPECT_EQ(after.find(sequences::kHideCursor), 0u);
  EXPECT_NE(after.find(sequences::kAskCursorPosition), std::string::npos);
  for (std::string_view reset : sequences::kModesCommandsLeave) {
    EXPECT_GT(after.find(reset), after.find(sequences::kAskCursorPosition)) << "asked before the resets move the cursor";
  }
}

// A command that sets origin mode and leaves it; the next writer sets a
// scroll region, which homes the cursor, and writes. Only the origin mode's
// own reset puts that text on row 1 rather than the region's top.
TEST_F(SessionCommand, OriginModeLeftOnIsResetOnItsOwn) {
  port.commands.push_back({"\x1b[?6h"});
  port.commands.push_back({"\x1b[5;20rfrom the top"});
  Run("first");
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
    session.PollKey(screen);
    port.commands.push_back({c.sequences});
    session.Run({"command"}, screen);

    for (int row = 1; row <= console::kRows; ++row) {
      screen.MoveCursor(row, 1);
      screen.WriteText("row " + std::to_string(row) + std::string(70, 'q'));
    }
    session.PollKey(screen);
    EXPECT_TRUE(shows()) << "the whole screen";
    screen.MoveCursor(12, 30);
    screen.WriteText("a partial update");
    session.PollKey(screen);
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

// Answers 1.5 s late: the second command's take-back does not ask again
// while the first answer is on its way, and that answer, when it comes,
// never becomes a key (an unknown key is a bell in the line editor) nor
// lands in a command's input.
TEST_F(SessionCommand, ALateAnswerIsTheOnlyQueryAndNeverAKey) {
  port.answerDelay = 1500ms;
  const std::size_t before = port.written.size();
  Run("first");
  Run("second");
  EXPECT_EQ(Count(WrittenSince(before), sequences::kAskCursorPosition), 1);
  EXPECT_EQ(PollFor(3s), "");
  Run("third");
  EXPECT_EQ(Count(WrittenSince(before), sequences::kBell), 0);
  for (const auto& ran : port.ran) EXPECT_EQ(ran.read, "") << ran.argv[0] << " read an answer";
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
  EXPECT_EQ(screen.CursorRow(), 7);
  EXPECT_EQ(screen.CursorColumn(), 20);
}

// Keys typed before the answer act after it, in order; the answer is no key.
TEST_F(SessionCommand, KeysTypedBeforeTheAnswerStayInOrder) {
  port.answerDelay = 100ms;
  port.commands.push_back({"\x1b[3;4H"});
  port.Type(port.Elapsed() + 10ms, "a");
  port.Type(port.Elapsed() + 150ms, "b");
  Run();
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(PollFor(1s), "ab");
}

TEST_F(SessionCommand, TooLateAnAnswerLeavesTheCursor) {
  port.answerDelay = 300ms;
  screen.MoveCursor(10, 10);
  port.commands.push_back({"\x1b[3;4H"});
  const auto before = port.Elapsed();
  Run();
  EXPECT_EQ(screen.CursorRow(), 10);
  EXPECT_EQ(port.Elapsed() - before, 200ms);
  EXPECT_EQ(PollFor(1s), "");
}

// Noted while the command had the terminal, acted on once it is back and
// the menu paints again.
TEST_F(SessionCommand, AResizeDuringTheCommandIsShownAfterIt) {
  port.commands.push_back({"", 100ms});
  port.Resize(port.Elapsed() + 50ms, 20, 70);
  port.Resize(port.Elapsed() + 1s, 25, 80);
  const std::size_t before = port.written.size();
  Run();
  screen.WriteText("the screen");
  PollFor(100ms);
  EXPECT_NE(WrittenSince(before).find("Please enlarge it."), std::string::npos);
  EXPECT_EQ(port.Terminal().RowText(1, 1, 10), "the screen");
  EXPECT_FALSE(port.Terminal().CursorVisible());
}

TEST_F(SessionCommand, ACommandThatCannotStartAsksNothing) {
  port.commands.push_back({"", 0us, ENOENT});
  port.commands.push_back({"", 0us, ENOMEM});
  const std::size_t before = port.written.size();
  EXPECT_EQ(Run(), CommandOutcome::kCannotStart);
  EXPECT_EQ(Run(), CommandOutcome::kNoMemory);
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
                        Case{E2BIG, CommandOutcome::kCannotStart, "its arguments and environment are too long"},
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
  EXPECT_EQ(last.rfind(std::string(sequences::kNormalVideo) + std::string(sequences::kResetRendition), 0), 0u)
      << "a screen the command left reversed is given back normal, in the default colours";
  EXPECT_EQ(last.find(sequences::kAskCursorPosition), std::string::npos);
}

}  // namespace
