// The keys that make the program run its command interpreter.
#pragma once

#include <gtest/gtest.h>

#include "tests/pty/pty_session.h"

namespace e2e {

// From the main screen, opens the install dialog and enters a hard-disk
// destination, so that the interpreter runs; waits for each echo so that
// no key is lost.
::testing::AssertionResult StartInstall(testing_support::PtySession& session);

}  // namespace e2e
