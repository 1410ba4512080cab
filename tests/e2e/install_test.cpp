// Installing and showing documents through the real menu, the sample disk's
// command interpreter and its installers, and the ways that ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/install_steps.h"
#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/scripts.h"
#include "tests/support/message_lines.h"

namespace e2e {
namespace {

// Taken by the tests as the sign that a command is waiting for Enter. One test has its own script
// print the same words so that it can wait in the same way.
constexpr std::string_view kBackToMenu = "Press Enter to return to the menu.";

Picture DocumentsPanel() {
  Picture picture = MainScreen();
  PaintPullDown(picture, 4, 1);
  PaintDocumentsPanel(picture);
  return picture;
}

// The line on standard error after the endings that leave lines to type at
// the disk's prompt, with the program started in the sample disk.
std::string PromptNote() {
  // Only the directory is resolved, and it must exist, as canonical throws otherwise; the file
  // name is added afterwards as it stands.
  return "quorbelta: to run these lines, start the disk's prompt: " +
         (fs::canonical(fs::path(QUORBELTA_SOURCE_DIR) / "disk") / "COMMAND.COM").string();
}

// Such an ending: its last lines exactly, then the note from the row below
// them, broken between words to fit, in the terminal's own colours, and the
// cursor on the row after it.
::testing::AssertionResult ShowsLinesThenPromptNote(PtySession& session,
                                                    const std::vector<std::string>& lines) {
  // Rows count from 1, so three lines put the start of the note on row 4.
  const int first = static_cast<int>(lines.size()) + 1;
  const std::string note = PromptNote();
  // The cursor's row bounds the note from below. It is read once, so the program must have
  // finished writing before this is called.
  const int after = session.CursorRow();
  Picture picture;
  // The picture holds the given lines and the blank rows from the cursor down to 25. The rows of
  // the note between them are left out, because where it breaks depends on the length of the path;
  // they are checked on their own below.
  picture.Blank(after, 1, 25, 80, kBlack);
  int row = 1;
  for (const std::string& line : lines) picture.Text(row++, 1, Padded(line, 80), kWhite, kBlack);
  const auto differences = picture.Differences(session);
  std::string shown;
  for (int noteRow = first; noteRow < after; ++noteRow) {
    std::string text = session.RowText(noteRow);
    // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row is erased
    // and an empty line remains.
    text.erase(text.find_last_not_of(' ') + 1);
    shown += text + "\n";
  }
  const auto broken = testing_support::BrokenToFit(shown, note);
  // A cursor at or above the first note row means that no note was shown at all.
  if (!differences.empty() || after <= first || !broken || session.CursorColumn() != 1) {
    return ::testing::AssertionFailure() << "expected the lines, then " << note << ", then the cursor ("
                                         << broken.message() << "):\n"
                                         << session.ScreenText();
  }
  return ::testing::AssertionSuccess();
}

// "<message> in module <name padded to 8> at address XXXX:XXXX", upper-case
// hexadecimal digits, then blanks to the end of the row.
bool IsReport(const std::string& row, const std::string& start) {
  const std::string address = " at address ";
  // Skips the eight columns of the module name without looking at them. For "Illegal function
  // call" the start is 32 characters long, so the address text is expected at offset 40 and the
  // digits at 52. The row must reach that far, since compare throws for a position past the end.
  const std::size_t at = start.size() + 8;
  if (row.compare(0, start.size(), start) != 0 || row.compare(at, address.size(), address) != 0) {
    return false;
  }
  // Near the end of a row substr may give fewer than nine characters. The loop would accept such a
  // stump, so the size is checked after it.
  const std::string place = row.substr(at + address.size(), 9);
  for (std::size_t i = 0; i < place.size(); ++i) {
    const char c = place[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    // Offset 4 must be the colon and the other places digits: "0A1F:00C3" passes, "0a1f:00c3" does
    // not.
    if (i == 4 ? c != ':' : !hex) return false;
  }
  return place.size() == 9 &&
         row.find_first_not_of(' ', at + address.size() + 9) == std::string::npos;
}

::testing::AssertionResult ShowsFailureReport(PtySession& session, std::string_view message) {
  // Waits for the report and then for the key prompt two rows below it. The report's row is
  // checked in full only after the prompt has appeared, so that a row still being written is not
  // judged.
  const std::string start = std::string(message) + " in module ";
  const int row = session.WaitForTextAnywhere(start);
  if (row == 0 || !session.WaitForText(row + 2, 1, "Hit any key to return to system")) {
    return ::testing::AssertionFailure() << "no failure report:\n" << session.ScreenText();
  }
  if (!IsReport(session.RowText(row), start)) {
    return ::testing::AssertionFailure() << "report row: '" << session.RowText(row) << "'";
  }
  return ::testing::AssertionSuccess();
}

// The names directly inside a directory, without descending. A directory that cannot be opened
// gives an empty set through the error code, so the comparison in the test fails instead of an
// exception ending it.
std::set<std::string> FileNames(const fs::path& directory) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Follows one install from the dialog to the files on disk and back to the menu. The answer is
// typed in lower case and named in upper case by the installer, while the directories under the
// drives' root are looked for in lower case.
TEST(Install, HardDiskRunsTheInstallerThenTheMenu) {
  PtySession session;
  ASSERT_TRUE(OpenInstallDialog(session));
  ASSERT_TRUE(TypeAnswer(session, "c:\\games\\starq", 16, 20));
  // The 14 characters of the answer fill columns 20 to 33.
  EXPECT_EQ(session.RowText(16, 20, 33), "c:\\games\\starq");
  session.Send(sent::kEnter);

  ASSERT_NE(session.WaitForTextAnywhere(kBackToMenu), 0) << session.ScreenText();
  EXPECT_NE(session.FindRow("Starquillion is installed in C:\\GAMES\\STARQ\\"), 0)
      << session.ScreenText();
  EXPECT_TRUE(session.CursorVisible());
  session.Send(sent::kEnter);

  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_FALSE(session.CursorVisible());
  const fs::path installed = session.DrivesRoot() / "c" / "games" / "starq";
  // Comparing whole sets catches a file too many as well as one missing.
  EXPECT_EQ(FileNames(installed),
            FileNames(fs::path(QUORBELTA_SOURCE_DIR) / "disk" / "stq" / "files"));

  session.Send("x");  // Games is still the open menu
  EXPECT_TRUE(WaitForPicture(session, [] {
    Picture games = MainScreen();
    PaintPullDown(games, 1, 1);
    return games;
  }()));
}

// Nothing is cleared when a command returns: the installer writes below
// md's complaint, and only the menu's own painting covers them.
TEST(Install, EachCommandsOutputStaysUntilTheMenuPaintsAgain) {
  PtySession session;
  // Made before the answer is sent, so that md finds the directory there already and has something
  // to complain about.
  fs::create_directories(session.DrivesRoot() / "c" / "games" / "starq");
  ASSERT_TRUE(OpenInstallDialog(session));
  ASSERT_TRUE(TypeAnswer(session, "c:\\games\\starq", 16, 20));
  session.Send(sent::kEnter);

  ASSERT_NE(session.WaitForTextAnywhere(kBackToMenu), 0) << session.ScreenText();
  // The complaint on row 1 and the installer's first line on row 2 show that the screen was not
  // cleared between the two commands: a clearing would have taken the complaint away.
  EXPECT_EQ(session.RowText(1, 1, 26), "Unable to create directory") << session.ScreenText();
  EXPECT_EQ(session.RowText(2, 1, 22), "Starquillion installer") << session.ScreenText();
  EXPECT_NE(session.FindRow("Starquillion is installed in C:\\GAMES\\STARQ\\"), 0);
  session.Send(sent::kEnter);

  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
}

// The prompt's own places are not taken from the environment the menu was
// started in: c:starq is C:\STARQ.
TEST(Install, APlaceInTheEnvironmentIsNotTheCurrentDirectory) {
  SessionOptions options;
  // Both variables name a place other than the root of C, so an answer without a leading backslash
  // would end up elsewhere if they were believed.
  options.environment = {{"QUORBELTA_CD_C", "/Windows/System"}, {"QUORBELTA_DRIVE", "D"}};
  PtySession session(options);
  // The directory really exists, so the variable is not passed over merely because it points
  // nowhere.
  fs::create_directories(session.DrivesRoot() / "c" / "Windows" / "System");
  ASSERT_TRUE(StartInstall(session, "c:starq"));
  ASSERT_NE(session.WaitForTextAnywhere(kBackToMenu), 0) << session.ScreenText();
  EXPECT_NE(session.FindRow("Starquillion is installed in C:\\STARQ\\"), 0) << session.ScreenText();
  EXPECT_TRUE(fs::exists(session.DrivesRoot() / "c" / "starq" / "STARQ.EXE"));
  session.Send(sent::kEnter);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
}

// Compares the terminal modes at four moments: before the start, in the menu, while a command
// waits for input, and after the exit. The menu's modes must differ from the user's, or the later
// comparisons would prove nothing.
TEST(Install, CommandsGetTheUsersModesAndTheMenuGetsItsOwnBack) {
  // A command that reads a line as it finds the terminal (the disk's
  // installers take single keys of their own).
  testing_support::Scripts scripts;
  SessionOptions options;
  // The script ignores its arguments, so it behaves alike for md and for the installer: each run
  // prints the line and waits for an Enter of its own.
  options.comspec = scripts.Write("reads-a-line", "echo '" + std::string(kBackToMenu) + "'\nread answer\n");
  PtySession session(options);
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  // Read once the main screen is up, when the program has set its own modes.
  const termios menuModes = session.ModesNow();
  ASSERT_FALSE(SameModes(menuModes, session.ModesBeforeStart()));
  // Its output as written: a line feed is only a move down.
  EXPECT_FALSE(menuModes.c_oflag & OPOST) << DescribeModes(menuModes);

  ASSERT_TRUE(OpenInstallDialog(session));
  ASSERT_TRUE(TypeAnswer(session, "c:\\x", 16, 20));
  session.Send(sent::kEnter);
  ASSERT_NE(session.WaitForTextAnywhere(kBackToMenu), 0) << session.ScreenText();
  const termios commandModes = session.ModesNow();
  // The script's read leaves the modes as it finds them, so what is seen here is what the program
  // handed over.
  EXPECT_TRUE((commandModes.c_lflag & ICANON) && (commandModes.c_lflag & ECHO))
      << "the command reads a line: " << DescribeModes(commandModes);
  EXPECT_EQ(commandModes.c_oflag, session.ModesBeforeStart().c_oflag)
      << "the command's output as the user has it: " << DescribeModes(commandModes);
  // md's line, then the installer's.
  session.Send(sent::kEnter);
  // Asks for the second appearance in the output, because the line printed by the first run would
  // satisfy a plain search at once.
  ASSERT_TRUE(session.WaitForOutput(kBackToMenu, 2)) << session.ScreenText();
  session.Send(sent::kEnter);

  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_TRUE(SameModes(session.ModesNow(), menuModes))
      << "at start: " << DescribeModes(menuModes)
      << "\nnow:      " << DescribeModes(session.ModesNow());

  session.Send("Q");
  session.Send("Y");
  ASSERT_TRUE(session.WaitExit().has_value());
  ASSERT_TRUE(session.ModesAfterExit().has_value());
  EXPECT_TRUE(SameModes(*session.ModesAfterExit(), session.ModesBeforeStart()))
      << "before: " << DescribeModes(session.ModesBeforeStart())
      << "\nafter:  " << DescribeModes(*session.ModesAfterExit());
}

// An answer that names a floppy drive, and the commands that the program must print for it, in
// order.
struct FloppyCase {
  const char* answer;
  std::vector<std::string> commands;
};

class FloppyInstall : public ::testing::TestWithParam<FloppyCase> {};

// A floppy destination makes the program print the commands and end by itself. The screen is
// examined after the exit, so it is what the user is left with.
TEST_P(FloppyInstall, PrintsTheCommands) {
  PtySession session;
  ASSERT_TRUE(OpenInstallDialog(session));
  ASSERT_TRUE(TypeAnswer(session, GetParam().answer, 16, 20));
  session.Send(sent::kEnter);

  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << session.ScreenText();
  EXPECT_EQ(*status, (ExitStatus{true, 0, 0})) << Describe(*status);
  std::vector<std::string> lines = {"Type the following commands at the prompt:-", ""};
  lines.insert(lines.end(), GetParam().commands.begin(), GetParam().commands.end());
  EXPECT_TRUE(ShowsLinesThenPromptNote(session, lines));
  EXPECT_TRUE(session.CursorVisible());
  // The drives' root holds its c directory and nothing else: neither a nor b has appeared.
  EXPECT_EQ(FileNames(session.DrivesRoot()), std::set<std::string>{"c"}) << "nothing was run";
}

// The root of a drive needs no md, so "a:" gives one command. "B:\games" gives two, and the
// installer's has a backslash added at the end; the letters keep the case in which they were
// typed.
INSTANTIATE_TEST_SUITE_P(
    Install, FloppyInstall,
    ::testing::Values(FloppyCase{"a:", {"\\stq\\sq a:\\"}},
                      FloppyCase{"B:\\games", {"md B:\\games", "\\stq\\sq B:\\games\\"}}),
    [](const auto& named) { return named.index == 0 ? std::string("DriveRoot") : "Directory"; });

// COMSPEC names a file that does not exist, so the first command already fails. The report waits
// for a key, the status is 1, and the terminal must come back with its cursor and its modes.
TEST(Install, MissingInterpreterEndsWithAFailureReport) {
  SessionOptions options;
  options.comspec = "/nonexistent-quorbelta/COMMAND.COM";
  PtySession session(options);
  ASSERT_TRUE(OpenInstallDialog(session));
  ASSERT_TRUE(TypeAnswer(session, "c:\\games", 16, 20));
  session.Send(sent::kEnter);

  ASSERT_TRUE(ShowsFailureReport(session, "Illegal function call"));
  const auto status = PressKeysUntilExit(session);
  ASSERT_TRUE(status.has_value()) << session.ScreenText();
  EXPECT_EQ(*status, (ExitStatus{true, 1, 0})) << Describe(*status);
  EXPECT_TRUE(session.CursorVisible());
  ASSERT_TRUE(session.ModesAfterExit().has_value());
  EXPECT_TRUE(SameModes(*session.ModesAfterExit(), session.ModesBeforeStart()));
}

// The md line runs; the installer line is refused, and the report follows
// what md printed, which stays on the screen above it; on a terminal that
// never says where its cursor is, too.
TEST(Install, ReportKeepsTheCommandsLines) {
  // 116 characters in all, which run over the end of the dialog's row: 61 fit on row 16 and the
  // other 55 go to row 17.
  const std::string destination = "c:\\" + std::string(113, 'q');
  // Two lines leave the screen mostly empty and thirty overflow its 25 rows. The last case repeats
  // the short output on a terminal that does not answer the cursor query.
  const struct {
    int lines;
    bool answers;
  } cases[] = {{2, true}, {30, true}, {2, false}};
  for (const auto [lines, answers] : cases) {
    SCOPED_TRACE(std::to_string(lines) + (answers ? " lines" : " lines, no answers"));
    testing_support::Scripts scripts;
    SessionOptions options;
    options.answerQueries = answers;
    options.comspec = scripts.Write(
        "talkative", "i=1; while [ $i -le " + std::to_string(lines) +
                         " ]; do echo \"md says $i\"; i=$((i + 1)); done\n");
    PtySession session(options);
    ASSERT_TRUE(OpenInstallDialog(session));
    ASSERT_TRUE(TypeAnswer(session, destination, 16, 20));
    session.Send(sent::kEnter);

    ASSERT_TRUE(ShowsFailureReport(session, "Illegal function call"));
    const int report = session.WaitForTextAnywhere("Illegal function call in module ");
    // Two lines end on row 2 and put the report on row 4. Thirty scroll until the last is on row
    // 21, which puts the report on row 23 and the key prompt on row 25, the bottom of the screen.
    const int lastLine = lines == 2 ? 2 : 21;
    EXPECT_EQ(report, lastLine + 2) << session.ScreenText();
    const std::string last = session.RowText(lastLine);
    // The trailing blanks are cut so that the whole line is compared, number included.
    EXPECT_EQ(last.substr(0, last.find_last_not_of(' ') + 1), "md says " + std::to_string(lines))
        << session.ScreenText();
    // The row above must hold an earlier line of md's, so the output was moved up as a block and
    // not overwritten.
    EXPECT_EQ(session.RowText(lastLine - 1).substr(0, 8), "md says ") << session.ScreenText();
    EXPECT_EQ(session.ColoursAt(report, 1), (testing_support::PcColours{kWhite, kBlack}));
    ASSERT_TRUE(PressKeysUntilExit(session).has_value()) << session.ScreenText();
  }
}

// Answers yes in the documents panel and pages through the text as a reader would, with a space
// for each page and Enter at the end.
TEST(Documents, YesPagesThroughTheDocumentsAndReturns) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("D");
  session.Send(sent::kEnter);
  ASSERT_TRUE(WaitForPicture(session, DocumentsPanel()));
  session.Send("y");

  ASSERT_NE(session.WaitForTextAnywhere("==== Starquillion:"), 0) << session.ScreenText();
  // Turn each page until the installer asks for the way back.
  std::size_t answered = 0;
  // Counts appearances in everything the session has received so far, so prompts that have since
  // left the screen still count.
  const auto count = [&](std::string_view text) {
    std::size_t found = 0;
    for (std::size_t at = session.Transcript().find(text); at != std::string::npos;
         at = session.Transcript().find(text, at + 1)) {
      ++found;
    }
    return found;
  };
  bool back = false;
  for (int round = 0; round < 20 && !back; ++round) {
    // Old page prompts stay in the transcript, so a new one shows as a count above those answered:
    // after two spaces the wait is for a third. Without this a space could be sent for a prompt
    // already dealt with.
    ASSERT_TRUE(session.WaitFor([&] { return count("-- More --") > answered || count(kBackToMenu); }))
        << session.ScreenText();
    // The closing line is looked for first, as it wants Enter and not a space. Twenty rounds bound
    // the loop if it never comes.
    back = count(kBackToMenu) > 0;
    if (!back) ++answered;
    session.Send(back ? sent::kEnter : " ");
  }
  ASSERT_TRUE(back);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_TRUE(session.Running());
}

TEST(Documents, NoPrintsTheCommandAndExitsWithStatus0) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("D");
  // The pull-down opens on its first item, so one step up wraps round to the last.
  session.Send(sent::kUp);  // the last item: Ledgerholm
  session.Send(sent::kEnter);
  session.Send("n");

  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << session.ScreenText();
  EXPECT_EQ(*status, (ExitStatus{true, 0, 0})) << Describe(*status);
  // Three lines, the blank one included, so the note begins on row 4.
  EXPECT_TRUE(ShowsLinesThenPromptNote(
      session, {"Type the following command at the prompt:-", "", "\\ledg\\holm *.txt -cm"}));
}

TEST(Documents, EscLeavesThePanelUntilTheNextKey) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("D");
  session.Send(sent::kEnter);
  ASSERT_TRUE(WaitForPicture(session, DocumentsPanel()));
  session.Send(sent::kEsc);
  // The panel was on the screen before Esc, so waiting for it would prove nothing. The program is
  // first given time to react, and the picture must then match at once, with a wait of zero.
  session.WaitUntilQuiet();
  EXPECT_TRUE(WaitForPicture(session, DocumentsPanel(), Milliseconds(0)));
  // The key takes the panel away and leaves the pull-down open beneath it.
  session.Send("x");
  Picture documents = MainScreen();
  PaintPullDown(documents, 4, 1);
  EXPECT_TRUE(WaitForPicture(session, documents));
}

// A copy installed with `make install` under a DESTDIR, started from a
// directory that has nothing to do with it. These tests install from the
// build tree, so they run apart from the package test (see CMakeLists.txt).
class InstalledCopy : public ::testing::Test {
 protected:
  // Builds a fresh installation for each test. A failed assertion here skips the test's body, but
  // TearDown still runs and removes the scratch directory.
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so it needs a string of its own that can be
    // changed.
    std::string pattern = (fs::temp_directory_path() / "quorbelta-installed-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    fs::create_directories(Elsewhere());
    ASSERT_TRUE(Make("install")) << Log();
    ASSERT_TRUE(fs::exists(Program())) << Log();
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // make TARGET for this build, into the DESTDIR; the outer make's job
  // server is not this one's.
  bool Make(const std::string& target) {
    // The directory of the program under test is passed as BUILD, so that make installs from this
    // build and not from a default one.
    const fs::path build = fs::path(QUORBELTA_BINARY).parent_path();
    // The output is appended to the log, so after an uninstall Log() shows the install before it
    // too. The paths stand in single quotes for the shell and so must not contain one.
    const std::string command = "env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -C '" +
                                std::string(QUORBELTA_SOURCE_DIR) + "' " + target + " BUILD='" +
                                build.string() + "' DESTDIR='" + Destination().string() +
                                "' PREFIX=/usr/local >>'" + (scratch_ / "make.log").string() + "' 2>&1";
    return std::system(command.c_str()) == 0;
  }
  std::string Log() const {
    return testing_support::FileText(scratch_ / "make.log");
  }
  fs::path Destination() const { return scratch_ / "destination"; }
  fs::path Prefix() const { return Destination() / "usr/local"; }
  fs::path Program() const { return Prefix() / "bin/quorbelta"; }
  fs::path Elsewhere() const { return scratch_ / "elsewhere"; }

  // The installed program, started in the unrelated directory without COMSPEC.
  SessionOptions Options() const {
    SessionOptions options;
    options.program = Program();
    options.workingDirectory = Elsewhere();
    return options;
  }

 private:
  // Holds the installed tree, the unrelated working directory and the log of make, so removing it
  // clears up after the test.
  fs::path scratch_;
};

TEST_F(InstalledCopy, InstallsThroughItsDiskAndUninstalls) {
  {
    // The session lives in a block of its own and is gone before the uninstall begins.
    PtySession session(Options());
    ASSERT_TRUE(OpenInstallDialog(session));
    ASSERT_TRUE(TypeAnswer(session, "c:\\games\\starq", 16, 20));
    session.Send(sent::kEnter);
    ASSERT_NE(session.WaitForTextAnywhere(kBackToMenu), 0) << session.ScreenText();
    const fs::path installed = session.DrivesRoot() / "c" / "games" / "starq";
    // Searched in the transcript, not on the screen, where a long path could be split over two
    // rows. The line end after it makes sure that the path stops there.
    EXPECT_NE(session.Transcript().find("On this Linux machine that is the directory " +
                                        installed.string() + "\r\n"),
              std::string::npos)
        << session.ScreenText();
    session.Send(sent::kEnter);
    EXPECT_TRUE(WaitForPicture(session, MainScreen()));
    EXPECT_EQ(FileNames(installed), FileNames(fs::path(QUORBELTA_SOURCE_DIR) / "disk" / "stq" / "files"));
    session.Send("Q");
    session.Send("y");
    const auto status = session.WaitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, (ExitStatus{true, 0, 0})) << Describe(*status);
  }

  ASSERT_TRUE(Make("uninstall")) << Log();
  // make install made the DESTDIR, so nothing of it is left.
  std::vector<std::string> left;
  // The names are gathered just for the message; the check itself is that the DESTDIR is gone,
  // empty directories included.
  if (fs::exists(Destination())) {
    for (const auto& entry : fs::recursive_directory_iterator(Destination())) {
      left.push_back(entry.path().string());
    }
  }
  EXPECT_FALSE(fs::exists(Destination())) << left.size() << " left behind, such as "
                                          << (left.empty() ? Destination().string() : left.front());
}

TEST_F(InstalledCopy, WithoutAnInterpreterReportsWhy) {
  const fs::path disk = Prefix() / "share/quorbelta/disk";
  // Moves the installed disk aside, so that the program is in place but its interpreter is not
  // where it looks for it.
  fs::rename(disk, Prefix() / "share/quorbelta/elsewhere");
  PtySession session(Options());
  ASSERT_TRUE(OpenInstallDialog(session));
  ASSERT_TRUE(TypeAnswer(session, "c:\\games\\starq", 16, 20));
  session.Send(sent::kEnter);
  ASSERT_TRUE(ShowsFailureReport(session, "Illegal function call"));
  const auto status = PressKeysUntilExit(session);
  ASSERT_TRUE(status.has_value()) << session.ScreenText();
  EXPECT_EQ(*status, (ExitStatus{true, 1, 0})) << Describe(*status);

  // The note gives the reasons in order: the variable, then the working directory, which is the
  // empty unrelated one, then the installed disk under its usual path.
  const std::string note =
      "quorbelta: cannot start the command interpreter: COMSPEC is not set; "
      "./COMMAND.COM: No such file or directory; " +
      (disk / "COMMAND.COM").string() + ": No such file or directory";
  const std::string& transcript = session.Transcript();
  const std::size_t at = transcript.find("quorbelta: cannot start");
  ASSERT_NE(at, std::string::npos) << transcript.substr(transcript.size() - std::min<std::size_t>(transcript.size(), 400));
  // Everything from the note to the end of the transcript is compared, so any text written after
  // it would fail the test.
  EXPECT_TRUE(testing_support::BrokenToFit(transcript.substr(at), note)) << "the note is the last thing written";
  // The closing sequence's last word.
  EXPECT_LT(transcript.rfind("system"), at);
  EXPECT_LT(transcript.rfind('\x1b'), at) << "written after the terminal was restored";
  ASSERT_TRUE(session.ModesAfterExit().has_value());
  EXPECT_TRUE(SameModes(session.ModesBeforeStart(), *session.ModesAfterExit()));
}

}  // namespace
}  // namespace e2e
