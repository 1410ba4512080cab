// A terminal session on a fake port with a simulated clock: what the session
// sends is read back from the fake port's terminal, cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/screen_model.h"
#include "terminal/output/sequences.h"
#include "terminal/session/session.h"
#include "tests/support/fake_port.h"

namespace session_testing {

using namespace std::chrono_literals;
using testing_support::FakePort;
using testing_support::PortEnded;

// How often `part` occurs in `text`.
inline int Count(std::string_view text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class SessionTest : public ::testing::Test {
 protected:
  // The session takes the port over; tests that script the start (a size,
  // capabilities) do so first.
  void Start(terminal::Capabilities capabilities = {}) { session_.emplace(port, capabilities, "UTF-8"); }
  terminal::Session& Session() { return *session_; }

  console::Polled Poll() { return session_->PollInput(screen); }
  // Polls until a key comes, at most `polls` times; "" when none came. Idle
  // polls run ahead of the clock by up to a second's worth (some 3,700)
  // before one waits and finds what was typed.
  std::string NextKey(int polls = 10'000) {
    for (int poll = 0; poll < polls; ++poll) {
      console::Polled polled = Poll();
      if (auto* key = std::get_if<std::string>(&polled)) return *key;
    }
    return {};
  }
  // Polls for `duration` of simulated time; the keys that came, in order.
  std::string PollFor(FakePort::Duration duration) {
    std::string keys;
    const FakePort::Duration until = port.Elapsed() + duration;
    while (port.Elapsed() < until) {
      console::Polled polled = Poll();
      if (const auto* key = std::get_if<std::string>(&polled)) keys += *key;
    }
    return keys;
  }
  // Whether `text` is on any row of the terminal.
  bool Shows(std::string_view text) {
    for (int row = 1; row <= port.Terminal().Rows(); ++row) {
      if (port.Terminal().RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Runs a command; the screen's cursor follows the terminal's.
  console::CommandResult RunFor(std::string name = "command") {
    return session_->Run({std::move(name)}, {}, screen);
  }
  console::CommandOutcome Run(std::string name = "command") { return RunFor(std::move(name)).outcome; }
  // Ends the program; how the port saw it end.
  PortEnded End(int status = 0) {
    try {
      session_->End(status, screen);
    } catch (const PortEnded& ended) {
      return ended;
    }
    ADD_FAILURE() << "End returned";
    return {};
  }

  FakePort port;
  console::ScreenModel screen;

 private:
  std::optional<terminal::Session> session_;
};

}  // namespace session_testing
