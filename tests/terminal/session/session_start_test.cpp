// Whether the program runs on the terminal the port found: judged before
// the terminal is touched, with status 2 and the reason where it cannot.
#include <gtest/gtest.h>

#include "terminal/session/start.h"
#include "tests/support/fake_port.h"

namespace {

using terminal::TerminalFacts;
using testing_support::FakePort;
using testing_support::PortEnded;

// The baseline each case below starts from: facts with which the program runs. A case spoils only
// what it is about, so its note can come from nothing else. The entry's 256 colours are what the
// fit case later finds as k256.
TerminalFacts Fit() {
  TerminalFacts facts;
  facts.terminal = true;
  facts.openTheRightWay = true;
  facts.environment.term = "xterm";
  terminal::TerminfoEntry entry;
  entry.cursorAddressing = true;
  entry.colours = 256;
  facts.entry = entry;
  facts.characterSet = "UTF-8";
  return facts;
}

TEST(SessionStart, RefusedWithStatusTwoSayingWhy) {
  struct Case {
    const char* what;
    TerminalFacts facts;
    std::string note;  // empty: it runs
  };
  TerminalFacts noTerminal = Fit();
  // Both facts fail here, yet the expected note speaks only of the missing terminal: that reason
  // goes before the wrong way round.
  noTerminal.terminal = false;
  noTerminal.openTheRightWay = false;
  TerminalFacts wrongWay = Fit();
  wrongWay.openTheRightWay = false;
  TerminalFacts noTerm = Fit();
  noTerm.environment.term.reset();
  noTerm.entry.reset();
  TerminalFacts damaged = Fit();
  damaged.entry.reset();
  // The note sets this text after "the terminfo entry for TERM=xterm" and adds the full stop, so
  // it has to read on as the rest of that sentence.
  damaged.entryUnreadable = "is damaged (/t/x/xterm: a string beyond the table)";
  const Case cases[] = {
      {"fit", Fit(), ""},
      {"no terminal", noTerminal, "quorbelta: standard input and output must be a terminal"},
      {"the wrong way round", wrongWay,
       "quorbelta: standard input must be readable and standard output writable"},
      {"no TERM", noTerm,
       "quorbelta: cannot run here: TERM is not set, so nothing is known of the terminal's cursor "
       "addressing and colours."},
      {"a damaged entry", damaged,
       "quorbelta: cannot run here: the terminfo entry for TERM=xterm is damaged (/t/x/xterm: a string "
       "beyond the table)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePort port;
    try {
      const terminal::Capabilities capabilities = terminal::CapabilitiesOrEnd(port, c.facts);
      // Reached only when the call returns. A case with a note fails here if the program would
      // run; the fit case, should it end with a reason, fails on the note in the handler.
      EXPECT_EQ(c.note, "") << "the program must end";
      EXPECT_EQ(capabilities.colours, terminal::ColourMode::k256);
    } catch (const PortEnded& ended) {
      EXPECT_EQ(ended.status, 2);
      EXPECT_EQ(ended.signal, 0);
      EXPECT_EQ(ended.note, c.note);
    }
    EXPECT_TRUE(port.written.empty()) << "the terminal is not touched";
    EXPECT_FALSE(port.InRawMode());
  }
}

}  // namespace
