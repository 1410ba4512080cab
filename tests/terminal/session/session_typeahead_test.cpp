// What is typed beyond the program's last key stays for the shell: only the
// keys the program takes are read.
#include "console/console.h"
#include "console/line_input.h"
#include "tests/terminal/session/session_fixture.h"

namespace {

using namespace session_testing;

using SessionTypeahead = SessionTest;

// Ctrl+C in the line editor drops what waits, and so does the closing
// pause; the key that ends the wait after it is the last one read.
TEST_F(SessionTypeahead, KeysAfterCtrlCInTheEditorStay) {
  Start();
  console::ResetScreen();
  console::Attach(Session());
  port.Type(10ms, "abc\x03" "discarded\r");
  port.Type(2s, "xecho hello\n");
  try {
    ReadLine();
    ADD_FAILURE() << "the program went on";
  } catch (const PortEnded&) {
  }
  EXPECT_EQ(port.Unread(), std::string_view("echo hello\n").size());
  EXPECT_FALSE(Shows("discarded"));
  EXPECT_TRUE(Shows("Hit any key to return to system"));
}

}  // namespace
