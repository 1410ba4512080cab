/*
 * Drives the menu through a terminal session up to the point where an install begins. StartInstall
 * chains the steps: OpenInstallDialog waits for the main screen, sends the keys and compares the
 * panel, TypeAnswer enters the path, and Enter sends it off. The first step that fails returns its
 * own message and the rest are not tried. PressKeysUntilExit serves the other end, once the
 * program is closing.
 */
#include "tests/e2e/install_steps.h"

#include <string>

#include "tests/e2e/prelude.h"

namespace e2e {

// Where the dialog's answer starts on the screen.
constexpr int kAnswerRow = 16;
constexpr int kAnswerColumn = 20;

Picture InstallPanel() {
  Picture picture = MainScreen();
  PaintPullDown(picture, 1, 1);
  // The black block lies one row down and one column right of the magenta one and is painted
  // first, so that just its edge shows, as a shadow.
  picture.Blank(12, 20, 18, 65, kBlack);
  picture.Blank(11, 19, 17, 64, kMagenta);
  picture.Text(11, 19, Padded(std::string(18, ' ') + "INSTALL", 46), kBlack, kMagenta);
  picture.Text(13, 19, Padded(" Please enter drive and path where you wish", 46), kBlack, kMagenta);
  picture.Text(14, 19, Padded(" to install Starquillion", 46), kBlack, kMagenta);
  picture.Text(15, 19, Padded(" eg. c:\\starq", 46), kBlack, kMagenta);
  return picture;
}

::testing::AssertionResult OpenInstallDialog(PtySession& session, Placement at) {
  if (auto shown = WaitForPictureAt(session, MainScreen(), at); !shown) return shown;
  session.Send("G");
  session.Send(sent::kEnter);
  if (auto shown = WaitForPictureAt(session, InstallPanel(), at); !shown) return shown;
  if (!session.WaitFor([&] {
        return session.CursorVisible() && session.CursorRow() == kAnswerRow + at.top &&
               session.CursorColumn() == kAnswerColumn + at.left;
      })) {
    return ::testing::AssertionFailure() << "no text cursor at the answer";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TypeAnswer(PtySession& session, std::string_view text, int row, int column,
                                      Placement at) {
  // Counts cells from zero along 80-column rows, so that the expected cursor wraps as the echo
  // does: row 16, column 20 is 1219, and after 61 characters 1280 gives row 17, column 1.
  int position = (row - 1) * 80 + (column - 1);
  for (char character : text) {
    session.Send(std::string(1, character));
    ++position;
    const int expectedRow = position / 80 + 1 + at.top;
    const int expectedColumn = position % 80 + 1 + at.left;
    if (!session.WaitFor([&] {
          return session.CursorRow() == expectedRow && session.CursorColumn() == expectedColumn;
        })) {
      return ::testing::AssertionFailure()
             << "no echo of '" << character << "': cursor at " << session.CursorRow() << ","
             << session.CursorColumn() << ", expected " << expectedRow << "," << expectedColumn
             << "\n"
             << session.ScreenText();
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult StartInstall(PtySession& session, std::string_view destination, Placement at) {
  if (auto opened = OpenInstallDialog(session, at); !opened) return opened;
  if (auto typed = TypeAnswer(session, destination, kAnswerRow, kAnswerColumn, at); !typed) return typed;
  session.Send(sent::kEnter);
  return ::testing::AssertionSuccess();
}

std::optional<testing_support::ExitStatus> PressKeysUntilExit(PtySession& session) {
  // Ten keys with a second's wait after each; then the caller gets nullopt.
  for (int attempt = 0; attempt < 10; ++attempt) {
    session.Send("x");
    if (auto status = session.WaitExit(testing_support::Milliseconds(1000))) return status;
  }
  return std::nullopt;
}

}  // namespace e2e
