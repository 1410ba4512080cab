// The question the program asks the terminal after a command (where is the
// cursor?) on a terminal whose answers come late: the answer never reaches
// the next command, and one that comes later still is never taken for keys.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/e2e/screen_pictures.h"
#include "tests/pty/scripts.h"

namespace e2e {
namespace {

using testing_support::FileText;
using testing_support::Milliseconds;
using testing_support::Scripts;
using testing_support::SessionOptions;
namespace keys = testing_support::keys;
namespace fs = std::filesystem;

// The install dialog runs "md" and then the installer: the answer to the
// question asked after "md" comes 600 ms later, when the installer would
// have the terminal.
TEST(CursorQuery, ALateAnswerIsWaitedForBeforeTheNextCommand) {
  Scripts scripts;
  const fs::path typed = scripts.Directory() / "typed";
  SessionOptions options;
  // The installer keeps what reaches it from the terminal within 1.5 s.
  options.comspec = scripts.Write(
      "interpreter", "case \"$2\" in md*) exit 0;; esac\n"
                     "stty -icanon -echo min 0 time 15\n"
                     "dd bs=1 count=64 2>/dev/null > '" + typed.string() + "'\n"
                     "echo installer-done\n");
  PtySession session(options);
  session.AnswerAfter(Milliseconds(600));
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("g");
  session.Send(keys::kEnter);
  ASSERT_TRUE(session.WaitFor([&] { return session.CursorVisible() && session.CursorRow() == 16; }));
  session.Send("c:\\x");
  ASSERT_TRUE(session.WaitForText(16, 20, "c:\\x"));
  session.Send(keys::kEnter);

  ASSERT_TRUE(WaitForPicture(session, MainScreen())) << session.ScreenText();
  EXPECT_NE(session.Transcript().find("installer-done"), std::string::npos);
  EXPECT_EQ(FileText(typed), "") << "the answer reached the installer";
}

// After the documents command the answer comes 1.5 s late, past the time
// the program waits for it, while the line editor waits for keys: as a key
// (Ctrl with F3, for a cursor left at row 1, column 5) it would sound the
// bell.
TEST(CursorQuery, AnAnswerLaterThanTheWaitIsNeverAKey) {
  Scripts scripts;
  SessionOptions options;
  options.comspec = scripts.Write("interpreter", "printf '\\033[1;5H'\n");
  PtySession session(options);
  session.AnswerAfter(Milliseconds(1500));
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("d");
  session.Send(keys::kEnter);
  ASSERT_TRUE(session.WaitForTextAnywhere("Does your computer have a hard disk?"));
  session.Send("y");
  ASSERT_TRUE(session.WaitForOutput("\x1b[6n")) << "no question after the command";
  const auto askedAt = std::chrono::steady_clock::now();
  const std::size_t asked = session.Transcript().rfind("\x1b[6n");
  session.Send("g");
  session.Send(keys::kEnter);
  ASSERT_TRUE(session.WaitFor([&] { return session.CursorVisible() && session.CursorRow() == 16; }));
  // A key past the program's wait, before the answer.
  session.Pump(std::chrono::ceil<Milliseconds>(askedAt + Milliseconds(1200) - std::chrono::steady_clock::now()));
  session.Send("x");
  ASSERT_TRUE(session.WaitForText(16, 20, "x"));
  session.Pump(std::chrono::ceil<Milliseconds>(askedAt + Milliseconds(2500) - std::chrono::steady_clock::now()));
  EXPECT_EQ(session.Transcript().find('\a', asked), std::string::npos) << "the answer was taken for a key";
  EXPECT_EQ(session.RowText(16, 20, 22), "x  ");
}

}  // namespace
}  // namespace e2e
