#include "terminal/output/capabilities.h"

namespace terminal {

Verdict JudgeTerminal(const TerminalEnvironment& environment,
                      const std::optional<TerminfoEntry>& entry) {
  if (!environment.term || environment.term->empty()) {
    return {std::nullopt, "TERM is not set, so nothing is known of the terminal's cursor "
                          "addressing and colours"};
  }
  const std::string& term = *environment.term;
  if (term == "dumb") {
    return {std::nullopt, "this terminal (TERM=dumb) has no cursor addressing and no colours"};
  }
  Capabilities capabilities;
  if (entry) {
    if (!entry->cursorAddressing) {
      return {std::nullopt, "this terminal (TERM=" + term + ") has no cursor addressing"};
    }
    if (entry->colours < 8) {
      return {std::nullopt, "this terminal (TERM=" + term + ") has fewer than 8 colours"};
    }
    capabilities.colouredErase = entry->colouredErase;
    capabilities.eraseCharacters = entry->eraseCharacters;
    capabilities.cursorShape = entry->cursorShape;
  }
  const bool saysDirectColour = environment.colourTerm == "truecolor" ||
                                environment.colourTerm == "24bit" ||
                                (entry && entry->directColour);
  const bool screenTerm = term.starts_with("screen") && !environment.insideTmux;
  const bool showsNoDirectColour = environment.insideScreen || screenTerm || term == "linux";
  if (saysDirectColour && !showsNoDirectColour) capabilities.colours = ColourMode::kTrueColour;
  capabilities.mouseReports = !environment.insideScreen;
  return {capabilities, {}};
}

}  // namespace terminal
