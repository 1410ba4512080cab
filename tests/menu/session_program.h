// The whole program from its start on a terminal session over a fake port.
#pragma once

#include <optional>

#include "console/console.h"
#include "menu/main_program.h"
#include "menu/menu_state.h"
#include "terminal/session/session.h"
#include "tests/support/fake_port.h"

namespace menu_testing {

// Runs MainProgram from a fresh start until the port ends the program (how,
// when it did) or the simulation is over.
inline std::optional<testing_support::PortEnded> RunOnSession(testing_support::FakePort& port) {
  terminal::Session session(port, {}, "UTF-8");
  MenuState = MenuStateRecord{};
  console::ResetScreen();
  console::Attach(session);
  try {
    MainProgram();
  } catch (const testing_support::SimulationOver&) {
  } catch (const testing_support::PortEnded& ended) {
    return ended;
  }
  return std::nullopt;
}

}  // namespace menu_testing
