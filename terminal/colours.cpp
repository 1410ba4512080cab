/*
 * Picks a colour mode from a snapshot of the environment: one function takes the snapshot, the
 * other judges it without reading any variables itself.
 */
#include "terminal/colours.h"

#include <cstdlib>

namespace terminal {
namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

ColourMode ColourModeFor(const TerminalEnvironment& environment) {
  const bool saysTrueColour =
      environment.colourTerm == "truecolor" || environment.colourTerm == "24bit";
  if (!saysTrueColour) return ColourMode::kAnsi16;
  // tmux commonly sets a TERM starting with "screen" too, so the prefix rules out RGB only when
  // TMUX is unset.
  const bool screenTerm = environment.term.starts_with("screen") && !environment.insideTmux;
  if (environment.insideScreen || screenTerm || environment.term == "linux") {
    return ColourMode::kAnsi16;
  }
  return ColourMode::kTrueColour;
}

TerminalEnvironment CurrentTerminalEnvironment() {
  return {Variable("TERM"), Variable("COLORTERM"), std::getenv("STY") != nullptr,
          std::getenv("TMUX") != nullptr};
}

}  // namespace terminal
