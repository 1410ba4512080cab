/*
 * Queues keys in a memory backend, runs InstallDialog to its end, then checks the screens,
 * commands and globals it left behind. The backend keeps a copy of the screen for each key asked
 * for, so the first copy shows the panel before any typing. A hard-disk answer runs an md command
 * and then the installer, and the main screen comes back. An answer on drive a or b, in either
 * case, prints the commands instead and ends the program, which arrives here as a ProgramEnded
 * exception. Keys must be queued before the dialog is called, since it reads them while it runs.
 */
#include "actions/install_dialog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "actions/catalogue.h"
#include "actions/panel_shadow.h"
#include "console/console.h"
#include "menu/menu_state.h"
#include "tests/actions/action_fixture.h"
#include "tests/support/memory_backend.h"
#include "tests/support/screen_text.h"

namespace {

using actions_testing::ActionTest;
using actions_testing::Differences;
using actions_testing::MainScreenAlone;
using actions_testing::PaintPattern;
using testing_support::AllColours;
using testing_support::Colours;
using testing_support::kEnter;
using testing_support::Padded;
using testing_support::ProgramEnded;
using testing_support::RowText;

// Foreground first, then background.
constexpr Colours kPanelColours{0, 5};
constexpr Colours kWhiteOnBlack{7, 0};
constexpr Colours kBlack{0, 0};

// The panel fills columns 19 to 64, both included: 64 - 19 + 1 = 46.
constexpr std::size_t kPanelWidth = 46;

class InstallDialogTest : public ActionTest {
 protected:
  void SetUp() override {
    // The override replaces the base set-up, so it has to be called by hand, and first, so that
    // the values below are set on top of its own.
    ActionTest::SetUp();
    const CatalogueEntry& entry = Catalogue[0];
    // The dialog takes the title, the example path and the installer command from ActiveEntry, not
    // from the catalogue.
    ActiveEntry = {entry.entryTitle, entry.exampleTarget, entry.installerCommand};
    MenuState.currentMenu = 1;
    MenuState.selection[1] = 1;
    backend.afterDiscard = {"x"};  // the key a failure report waits for
  }

  // Nothing is read at this point. Several answers can therefore be queued ahead of one
  // InstallDialog call, which takes them in order.
  void Answer(const std::string& typed) {
    backend.TypeText(typed);
    backend.Type({kEnter});
  }

  // Each recorded command is the interpreter, "/C" and the command text, so the text is at index
  // 2. A shorter record makes at() throw instead of reading past its end.
  std::vector<std::string> CommandTexts() const {
    std::vector<std::string> texts;
    for (const auto& argv : backend.commands) texts.push_back(argv.at(2));
    return texts;
  }

  static const console::ScreenModel& Screen() { return console::Screen(); }
};

TEST_F(InstallDialogTest, PaintsAndReadsAtRow16Column20) {
  PaintPattern();
  // A copy, because Screen() returns a reference to the live screen, which the dialog changes.
  const console::ScreenModel before = Screen();
  // Enter alone is an empty answer: it cancels, so the dialog returns without running a command.
  backend.Type({kEnter});

  InstallDialog();

  // The shadow is the panel moved one row down and one column right. Rows 11 to 17 and columns 19
  // to 64 become rows 12 to 18 and columns 20 to 65, still 7 high and 46 wide.
  EXPECT_EQ(PanelShadow.shadowTop, 12);
  EXPECT_EQ(PanelShadow.shadowLeft, 20);
  EXPECT_EQ(PanelShadow.shadowLine, std::string(46, ' '));
  EXPECT_EQ(PanelShadow.shadowHeight, 7);

  ASSERT_FALSE(backend.asked.empty());
  const console::ScreenModel& shown = backend.asked.front();
  EXPECT_EQ(shown.CursorRow(), 16);
  EXPECT_EQ(shown.CursorColumn(), 20);
  EXPECT_TRUE(AllColours(shown, 11, 19, 17, 64, kPanelColours));
  // 18 blanks, 7 letters and 21 blanks make up the 46 columns, which puts the heading in columns
  // 37 to 43.
  EXPECT_EQ(RowText(shown, 11, 19, 64), std::string(18, ' ') + "INSTALL" + std::string(21, ' '));
  EXPECT_EQ(RowText(shown, 12, 19, 64), std::string(46, ' '));
  EXPECT_EQ(RowText(shown, 13, 19, 64),
            " Please enter drive and path where you wish" + std::string(3, ' '));
  EXPECT_EQ(RowText(shown, 14, 19, 64), Padded(" to install Starquillion", kPanelWidth));
  EXPECT_EQ(RowText(shown, 15, 19, 64), Padded(" eg. c:\\starq", kPanelWidth));
  for (int row : {16, 17}) EXPECT_EQ(RowText(shown, row, 19, 64), std::string(46, ' '));
  // The panel covers most of its shadow. What stays visible is an L: column 65 beside the panel
  // and row 18 below it.
  EXPECT_TRUE(AllColours(shown, 12, 65, 18, 65, kBlack)) << "shadow column";
  EXPECT_TRUE(AllColours(shown, 18, 20, 18, 65, kBlack)) << "shadow row";
  EXPECT_TRUE(shown.At(11, 65) == before.At(11, 65)) << "no shadow beside the top row";
  EXPECT_TRUE(shown.At(18, 19) == before.At(18, 19)) << "no shadow below the left column";
}

// ---------------------------------------------------------------------------
// Every typed answer, for entry 1, and what comes of it.

struct AnswerCase {
  const char* name;
  std::string typed;
  // The global targetPath after the dialog, ending in exactly one backslash whether or not one was
  // typed.
  std::string targetPath;
  std::vector<std::string> commands;  // run, for a hard-disk destination
  // An empty list is what sends the test down the hard-disk branch, so a floppy case has to list
  // its lines here.
  std::vector<std::string> printed;   // the last screen, for a floppy destination
};

// GoogleTest finds this overload through the argument's namespace and shows the name in messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const AnswerCase& tested, std::ostream* out) { *out << tested.name; }

const char kHeading[] = "Type the following commands at the prompt:-";

// Blanks around the answer go, blanks inside it stay, and a closing backslash is added if there is
// none. The md line takes the path without that backslash, the installer line with it: "d:\x"
// gives "md d:\x" and "\stq\sq d:\x\". A floppy root gets no md line, while a hard-disk root still
// gets "md c:".
const AnswerCase kAnswerCases[] = {
    {"Directory", "c:\\games\\starq", "c:\\games\\starq\\",
     {"md c:\\games\\starq", "\\stq\\sq c:\\games\\starq\\"}, {}},
    {"EndsInBackslash", "c:\\games\\", "c:\\games\\", {"md c:\\games", "\\stq\\sq c:\\games\\"}, {}},
    {"CaseKept", "C:", "C:\\", {"md C:", "\\stq\\sq C:\\"}, {}},
    {"BareRoot", "c:\\", "c:\\", {"md c:", "\\stq\\sq c:\\"}, {}},
    {"OtherDrive", "d:\\x", "d:\\x\\", {"md d:\\x", "\\stq\\sq d:\\x\\"}, {}},
    {"BlanksAround", "  e:\\a b  ", "e:\\a b\\", {"md e:\\a b", "\\stq\\sq e:\\a b\\"}, {}},
    {"FloppyRoot", "a:", "a:\\", {}, {kHeading, "", "\\stq\\sq a:\\"}},
    {"FloppyRootWithBackslash", "a:\\", "a:\\", {}, {kHeading, "", "\\stq\\sq a:\\"}},
    {"FloppyDirectory", "b:\\games", "b:\\games\\", {},
     {kHeading, "", "md b:\\games", "\\stq\\sq b:\\games\\"}},
    {"FloppyWithoutBackslash", "a:games", "a:games\\", {},
     {kHeading, "", "md a:games", "\\stq\\sq a:games\\"}},
    {"FloppyCapitalA", "A:", "A:\\", {}, {kHeading, "", "\\stq\\sq A:\\"}},
    {"FloppyCapitalB", "B:\\X", "B:\\X\\", {}, {kHeading, "", "md B:\\X", "\\stq\\sq B:\\X\\"}},
};

class InstallAnswers : public InstallDialogTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(InstallAnswers, Commands) {
  const AnswerCase& c = GetParam();
  // The exit note checked at the end quotes the interpreter, so COMSPEC needs a known value here.
  const actions_testing::ComspecWhile comspec("/bin/sh");
  Answer(c.typed);

  if (c.printed.empty()) {
    InstallDialog();
    EXPECT_EQ(targetPath, c.targetPath);
    EXPECT_EQ(CommandTexts(), c.commands);
    // Differences gives an empty text when the two screens agree.
    EXPECT_EQ(Differences(Screen(), MainScreenAlone()), "") << "main screen repainted";
    EXPECT_EQ(MenuState.currentMenu, 1);
    EXPECT_EQ(backend.exitNote, "");
    return;
  }

  try {
    InstallDialog();
    // Reached only if the dialog returns. FAIL then leaves the test, so the floppy checks below
    // are not made on some other screen.
    FAIL() << "the dialog returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 0);
  }
  EXPECT_EQ(targetPath, c.targetPath);
  EXPECT_TRUE(backend.commands.empty()) << "nothing is run for a floppy";
  int row = 1;
  // The heading is on row 1, row 2 is blank and the commands start on row 3. An expected line may
  // have at most 80 characters, because the unsigned subtraction that pads it would wrap around.
  for (const std::string& line : c.printed) {
    EXPECT_EQ(RowText(Screen(), row, 1, 80), line + std::string(80 - line.size(), ' ')) << row;
    ++row;
  }
  // Goes on from the row where the loop above stopped, so the whole rest of the screen is checked
  // for leftovers.
  for (; row <= console::kRows; ++row) {
    EXPECT_EQ(RowText(Screen(), row), std::string(80, ' ')) << row;
  }
  EXPECT_TRUE(AllColours(Screen(), 1, 1, 25, 80, kWhiteOnBlack));
  // The cursor waits on the row after the last line: four printed lines put it on row 5.
  EXPECT_EQ(Screen().CursorRow(), static_cast<int>(c.printed.size()) + 1);
  EXPECT_EQ(Screen().CursorColumn(), 1);
  EXPECT_EQ(backend.exitNote, "quorbelta: to run these lines, start the disk's prompt: /bin/sh");
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallAnswers, ::testing::ValuesIn(kAnswerCases),
                         [](const ::testing::TestParamInfo<AnswerCase>& param) {
                           // These become parts of test names, so each must be unique and hold
                           // only letters, digits and underscores.
                           return std::string(param.param.name);
                         });

// ---------------------------------------------------------------------------

TEST_F(InstallDialogTest, CommandsRunOnAClearedScreen) {
  PaintPattern();
  int run = 0;
  // Called once for each command while it runs, which makes it the place to see the screen as the
  // command finds it.
  backend.commandOutput = [&](console::ScreenModel& screen) {
    ++run;
    EXPECT_EQ(screen.Foreground(), 7) << "command " << run;
    EXPECT_EQ(screen.Background(), 0) << "command " << run;
    // Only the first command is sure to meet a blank screen here. The text written below is output
    // that may still be showing when the second one starts.
    if (run == 1) {
      EXPECT_TRUE(AllColours(screen, 1, 1, 25, 80, kWhiteOnBlack));
      for (int row = 1; row <= console::kRows; ++row) {
        EXPECT_EQ(RowText(screen, row), std::string(80, ' ')) << row;
      }
      EXPECT_EQ(screen.CursorRow(), 1);
      EXPECT_EQ(screen.CursorColumn(), 1);
    }
    // Leaves text behind, so that the final comparison would notice a main screen that was not
    // repainted.
    screen.WriteText("output of the command");
  };
  Answer("c:\\starq");

  InstallDialog();

  // One run for md and one for the installer.
  EXPECT_EQ(run, 2);
  EXPECT_EQ(Differences(Screen(), MainScreenAlone()), "");
}

TEST_F(InstallDialogTest, AnswerWithoutColonPaintsThePanelAgain) {
  // The colon is missing, comes first or comes third. In the answers that are accepted it is the
  // second character once the blanks around them are gone.
  for (const std::string refused : {"games", "x", ":", "c\\:"}) {
    // One backend serves all rounds, so screens from the round before would upset the count below.
    backend.asked.clear();
    // A value to be wiped: the check for an empty targetPath would prove nothing if it had been
    // empty all along.
    targetPath = "earlier";
    PaintPattern();
    Answer(refused);
    // The refused answer makes the dialog ask again, and this empty one lets it return.
    Answer("");

    InstallDialog();

    // One screen is kept for each key: "games" takes five letters and Enter, and the second Enter
    // makes seven, which is 5 + 2. The last of them, at index 6, shows the panel after it was
    // painted again.
    ASSERT_EQ(backend.asked.size(), refused.size() + 2) << refused;
    const console::ScreenModel& again = backend.asked[refused.size() + 1];
    EXPECT_EQ(again.CursorRow(), 16);
    EXPECT_EQ(again.CursorColumn(), 20);
    EXPECT_EQ(RowText(again, 16, 19, 64), std::string(46, ' ')) << "field empty again";
    EXPECT_EQ(RowText(again, 11, 19, 64), std::string(18, ' ') + "INSTALL" + std::string(21, ' '));
    EXPECT_TRUE(AllColours(again, 11, 19, 17, 64, kPanelColours));
    EXPECT_TRUE(backend.commands.empty());
    EXPECT_EQ(targetPath, "");
  }
}

TEST_F(InstallDialogTest, EmptyAnswerCancels) {
  // Blanks alone count as an empty answer, since they are stripped before the answer is judged.
  for (const std::string typed : {"", "     "}) {
    targetPath = "c:\\earlier\\";
    PaintPattern();
    Answer(typed);

    InstallDialog();

    EXPECT_TRUE(backend.commands.empty());
    EXPECT_EQ(targetPath, "");
    EXPECT_EQ(Differences(Screen(), MainScreenAlone()), "");
    EXPECT_EQ(MenuState.currentMenu, 1);
    EXPECT_EQ(MenuState.selection[1], 1);
  }
}

TEST_F(InstallDialogTest, RefusedInstallerAfterTheDirectory) {
  // The path has 120 characters. The installer line adds 8 in front and a backslash behind, 129 in
  // all, which is over the limit of 124 that RunCommand accepts, while the md line still fits.
  const std::string directory = "c:\\" + std::string(117, 'd');  // md line: 123 characters
  Answer(directory);

  try {
    InstallDialog();
    FAIL() << "the dialog returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 1);
  }
  // The md command has already run when the installer line is refused: each length is checked as
  // its command comes up, not both beforehand.
  EXPECT_EQ(CommandTexts(), std::vector<std::string>{"md " + directory});
}

TEST_F(InstallDialogTest, ShowsTheChosenEntry) {
  const CatalogueEntry& entry = Catalogue[3];
  // Replaces the entry chosen in SetUp, so that a title or command fixed in the dialog itself
  // would show up.
  ActiveEntry = {entry.entryTitle, entry.exampleTarget, entry.installerCommand};
  Answer("c:\\prs");

  InstallDialog();

  ASSERT_FALSE(backend.asked.empty());
  EXPECT_EQ(RowText(backend.asked.front(), 14, 19, 64), Padded(" to install Purseminder", kPanelWidth));
  EXPECT_EQ(RowText(backend.asked.front(), 15, 19, 64), Padded(" eg. c:\\prs", kPanelWidth));
  EXPECT_EQ(CommandTexts(), (std::vector<std::string>{"md c:\\prs", "\\prs\\mind c:\\prs\\"}));
}

}  // namespace
