// The program on a system without /proc (a mount namespace with an empty
// /proc): it finds its own disk from where it was started, and Ctrl+Z
// suspends it behind a sh -c that waits for it.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/install_steps.h"
#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"

namespace e2e {
namespace {

// Runs `script` with /proc hidden; $0 is the program.
SessionOptions WithoutProc(const std::string& script) {
  SessionOptions options;
  options.program = "/usr/bin/unshare";
  options.arguments = {"-m", "--", "/bin/sh", "-c", "mount -t tmpfs none /proc && " + script,
                       QUORBELTA_BINARY};
  return options;
}

TEST(WithoutProc, FindsItsOwnDisk) {
  // Started from a directory without a COMMAND.COM, COMSPEC unset.
  PtySession session(WithoutProc("cd / && exec \"$0\""));
  ASSERT_TRUE(StartInstall(session));
  ASSERT_TRUE(session.WaitForOutput("Installing Starquillion to C:\\X\\")) << session.ScreenText();
  ASSERT_NE(session.WaitForTextAnywhere("Press Enter to return to the menu."), 0) << session.ScreenText();
  session.Send(sent::kEnter);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
}

TEST(WithoutProc, CtrlZSuspendsBehindShC) {
  SessionOptions options = WithoutProc("exec bash --norc --noprofile -i");
  options.environment["PS1"] = "$ ";
  PtySession session(options);
  ASSERT_TRUE(session.WaitForOutput("$ "));
  session.Send("sh -c '\"$0\"; echo program-ended' " + std::string(QUORBELTA_BINARY) + "\r");
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("\x1a");
  ASSERT_TRUE(session.WaitForOutput("Stopped")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForOutput("$ ", 2)) << session.ScreenText();
  session.Send("fg\r");
  EXPECT_TRUE(WaitForPicture(session, MainScreen())) << session.ScreenText();
}

}  // namespace
}  // namespace e2e
