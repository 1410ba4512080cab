// Starting an install through the real menu, for the tests that need a
// command to run: the Games menu's first item, its dialog, an answer typed
// a key at a time.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "tests/e2e/screen_pictures.h"

namespace e2e {

// The main screen with the Games pull-down and the install dialog over it.
Picture InstallPanel();

// Opens the install dialog from the main screen, standing at `at` on the
// terminal, and waits for its text cursor.
::testing::AssertionResult OpenInstallDialog(PtySession& session, Placement at = {});

// Types an answer at the line editor a key at a time, from the screen's
// `row` and `column`, waiting for each echo so that no keyboard queue is
// ever overrun.
::testing::AssertionResult TypeAnswer(PtySession& session, std::string_view text, int row, int column,
                                      Placement at = {});

// All three, then Enter: the interpreter runs the installer.
::testing::AssertionResult StartInstall(PtySession& session, std::string_view destination = "c:\\x",
                                        Placement at = {});

// The closing sequence (after the failure report or a break) discards keys
// typed during its pause, so a key is pressed again until the program ends.
std::optional<testing_support::ExitStatus> PressKeysUntilExit(PtySession& session);

}  // namespace e2e
