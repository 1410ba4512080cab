#include "tests/e2e/install_steps.h"

#include <string>

#include "tests/e2e/screen_pictures.h"

namespace e2e {

namespace keys = testing_support::keys;

::testing::AssertionResult StartInstall(PtySession& session) {
  if (auto shown = WaitForPicture(session, MainScreen()); !shown) return shown;
  session.Send("G");
  session.Send(keys::kEnter);
  if (!session.WaitFor([&] { return session.CursorVisible() && session.CursorRow() == 16; })) {
    return ::testing::AssertionFailure() << "no install dialog:\n" << session.ScreenText();
  }
  int column = session.CursorColumn();
  for (char character : std::string("c:\\x")) {
    session.Send(std::string(1, character));
    ++column;
    if (!session.WaitFor([&] { return session.CursorColumn() == column; })) {
      return ::testing::AssertionFailure() << "no echo of " << character;
    }
  }
  session.Send(keys::kEnter);
  return ::testing::AssertionSuccess();
}

}  // namespace e2e
