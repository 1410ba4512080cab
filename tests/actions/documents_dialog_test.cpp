/*
 * Drives DocumentsDialog() against the in-memory backend and checks its three ways out: Y runs the
 * entry's command and repaints the main screen, N prints the command and ends the program, Esc
 * returns with the panel still up. The fixture chooses an entry and sets the menu state before
 * each test, since the dialog works on ActiveEntry and the repaint on MenuState. Keys are scripted
 * before the call, and the screens recorded at each poll show what was painted in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/catalogue.h"
#include "actions/documents_dialog.h"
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
using testing_support::kEsc;
using testing_support::ProgramEnded;
using testing_support::RowText;

constexpr Colours kPanelColours{0, 6};
constexpr Colours kWhiteOnBlack{7, 0};
constexpr Colours kBlack{0, 0};

class DocumentsDialogTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    Choose(1);
    MenuState.currentMenu = 4;
    MenuState.selection[4] = 1;
  }

  // Fills just the two fields that opening the documents dialog from the menu sets. Entry numbers
  // start at 1.
  static void Choose(int entryNumber) {
    const CatalogueEntry& entry = Catalogue[static_cast<std::size_t>(entryNumber - 1)];
    ActiveEntry.entryTitle = entry.entryTitle;
    ActiveEntry.installerCommand = entry.installerCommand;
  }

  static const console::ScreenModel& Screen() { return console::Screen(); }

  // The panel as the dialog paints it, over whatever was there.
  static void ExpectPanel(const console::ScreenModel& screen) {
    // The panel covers rows 10 to 14 and columns 19 to 64, so each row string adds up to 46
    // characters, as in 17 + 9 + 20.
    EXPECT_TRUE(AllColours(screen, 10, 19, 14, 64, kPanelColours));
    EXPECT_EQ(RowText(screen, 10, 19, 64), std::string(17, ' ') + "DOCUMENTS" + std::string(20, ' '));
    EXPECT_EQ(RowText(screen, 11, 19, 64), std::string(46, ' '));
    EXPECT_EQ(RowText(screen, 12, 19, 64),
              std::string(5, ' ') + "Does your computer have a hard disk?" + std::string(5, ' '));
    EXPECT_EQ(RowText(screen, 13, 19, 64), std::string(19, ' ') + "Y / N" + std::string(22, ' '));
    EXPECT_EQ(RowText(screen, 14, 19, 64), std::string(46, ' '));
    // The shadow has the panel's size but lies one row down and one column right, so only column
    // 65 and row 15 stick out from under the panel.
    EXPECT_TRUE(AllColours(screen, 11, 65, 15, 65, kBlack)) << "shadow column";
    EXPECT_TRUE(AllColours(screen, 15, 20, 15, 65, kBlack)) << "shadow row";
  }
};

TEST_F(DocumentsDialogTest, PaintsShadowAndPanelThenWaitsForAKey) {
  PaintPattern();
  const console::ScreenModel before = Screen();
  MenuState.lastKey = "stale";
  backend.Type({"", "", kEsc});

  DocumentsDialog();

  EXPECT_EQ(PanelShadow.shadowTop, 11);
  EXPECT_EQ(PanelShadow.shadowLeft, 20);
  EXPECT_EQ(PanelShadow.shadowLine, std::string(46, ' '));
  EXPECT_EQ(PanelShadow.shadowHeight, 5);
  ASSERT_EQ(backend.asked.size(), 3u) << "polls until a key comes";
  ExpectPanel(backend.asked.front());
  // Cells that touch the panel or its shadow from outside must keep the pattern.
  EXPECT_TRUE(Screen().At(9, 19) == before.At(9, 19));
  EXPECT_TRUE(Screen().At(15, 19) == before.At(15, 19));
  EXPECT_TRUE(Screen().At(10, 65) == before.At(10, 65));
}

TEST_F(DocumentsDialogTest, YesRunsTheCommandOnAClearedScreen) {
  struct Case {
    int entry;
    std::string key;
    std::string command;
  };
  for (const Case& c : {Case{1, "Y", "\\stq\\sq *.txt -cm"}, Case{4, "y", "\\prs\\mind *.txt -cm"},
                        Case{5, "Y", "\\ledg\\holm *.txt -cm"}}) {
    // The recorded commands outlive a pass of the loop, so the count of one below needs them
    // emptied.
    backend.commands.clear();
    Choose(c.entry);
    PaintPattern();
    bool cleared = false;
    backend.commandOutput = [&](console::ScreenModel& screen) {
      // Judged while the command runs, before its own output lands on the screen. The colours say
      // nothing of the text, so row 12, where the question stood, is read as well.
      cleared = AllColours(screen, 1, 1, 25, 80, kWhiteOnBlack) &&
                RowText(screen, 12) == std::string(80, ' ') && screen.Foreground() == 7 &&
                screen.Background() == 0;
      screen.WriteText("the documents");
    };
    backend.Type({c.key});

    DocumentsDialog();

    ASSERT_EQ(backend.commands.size(), 1u) << c.command;
    EXPECT_EQ(backend.commands[0].at(2), c.command);
    EXPECT_TRUE(cleared) << c.command;
    EXPECT_EQ(Differences(Screen(), MainScreenAlone()), "") << "main screen repainted";
    EXPECT_EQ(MenuState.lastKey, c.key);
    EXPECT_EQ(MenuState.currentMenu, 4);
    EXPECT_EQ(MenuState.selection[4], 1);
  }
}

TEST_F(DocumentsDialogTest, NoPrintsTheCommandAndEnds) {
  const actions_testing::ComspecWhile comspec("/bin/sh");
  for (const std::string key : {"N", "n"}) {
    backend.exitNote.clear();
    Choose(4);
    PaintPattern();
    backend.Type({key});

    try {
      DocumentsDialog();
      // The end of the program arrives as a ProgramEnded exception, so reaching this line is the
      // failure; FAIL() leaves the whole test at once.
      FAIL() << "the dialog returned";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.status, 0);
    }

    EXPECT_TRUE(backend.commands.empty());
    const std::string heading = "Type the following command at the prompt:-";
    const std::string command = "\\prs\\mind *.txt -cm";
    EXPECT_EQ(RowText(Screen(), 1), heading + std::string(80 - heading.size(), ' '));
    EXPECT_EQ(RowText(Screen(), 2), std::string(80, ' '));
    EXPECT_EQ(RowText(Screen(), 3), command + std::string(80 - command.size(), ' '));
    for (int row = 4; row <= console::kRows; ++row) {
      EXPECT_EQ(RowText(Screen(), row), std::string(80, ' ')) << row;
    }
    EXPECT_TRUE(AllColours(Screen(), 1, 1, 25, 80, kWhiteOnBlack));
    EXPECT_EQ(Screen().CursorRow(), 4);
    EXPECT_EQ(Screen().CursorColumn(), 1);
    EXPECT_EQ(backend.exitNote, "quorbelta: to run these lines, start the disk's prompt: /bin/sh");
  }
}

// Every poll stamps a mark into the panel; a repaint wipes it.
TEST_F(DocumentsDialogTest, OtherKeysPaintAgainEscLeavesIt) {
  // The backend records the screen before the mark is stamped, so a mark shows up one poll later,
  // unless the panel was painted again in between.
  backend.onPoll = [](long) {
    console::Screen().MoveCursor(12, 19);
    console::Screen().WriteCharacter('#');
  };
  backend.Type({"x", "\r", " ", testing_support::kUp, console::keys::Extended(console::keys::kF1), "", kEsc});

  DocumentsDialog();

  ASSERT_EQ(backend.asked.size(), 7u);
  // Screen 0 is the first painting, and screens 1 to 5 follow the five other keys, each of which
  // painted the mark away. The sixth answer is empty, so screen 6 still carries its mark.
  for (std::size_t poll = 0; poll < 6; ++poll) {
    EXPECT_EQ(RowText(backend.asked[poll], 12, 19, 19), " ") << "poll " << poll;
  }
  EXPECT_EQ(RowText(backend.asked[6], 12, 19, 19), "#") << "an empty poll repaints nothing";
  EXPECT_TRUE(backend.commands.empty());
  EXPECT_EQ(MenuState.lastKey, kEsc);
  EXPECT_EQ(RowText(Screen(), 12, 19, 19), "#") << "Esc returns without painting";
  EXPECT_EQ(RowText(Screen(), 13, 19, 64), std::string(19, ' ') + "Y / N" + std::string(22, ' '));
  ExpectPanel(backend.asked[5]);
}

}  // namespace
