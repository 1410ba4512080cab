/*
 * Judges the terminal from the two sets of facts handed in, reading nothing itself, so equal facts
 * give an equal verdict. JudgeTerminal turns down a bad colour setting first, then a terminal
 * without cursor addressing, and only then copies the entry's abilities over the defaults.
 * ColoursShown is asked for the colour depth last, and only when no setting has fixed it.
 */
#include "terminal/output/capabilities.h"

namespace terminal {
namespace {

std::optional<ColourMode> ColourSetting(const std::string& value) {
  if (value == "24bit") return ColourMode::kTrueColour;
  if (value == "256") return ColourMode::k256;
  if (value == "16") return ColourMode::kAnsi16;
  if (value == "mono") return ColourMode::kMonochrome;
  return std::nullopt;
}

Verdict Refused(const std::string& reason) {
  return {std::nullopt, "quorbelta: cannot run here: " + reason + "."};
}

// TERM must be set before this is called, as it is dereferenced unchecked; JudgeTerminal has
// already returned when it is not.
ColourMode ColoursShown(const TerminalEnvironment& environment,
                        const std::optional<TerminfoEntry>& entry) {
  if (environment.noColour || (entry && entry->colours < 8)) return ColourMode::kMonochrome;
  const std::string& term = *environment.term;
  const bool saysDirectColour = environment.colourTerm == "truecolor" ||
                                environment.colourTerm == "24bit" ||
                                (entry && entry->directColour);
  // tmux may also give its terminal a name that starts with screen, so the name counts as GNU
  // screen only outside tmux.
  const bool screenTerm = term.starts_with("screen") && !environment.insideTmux;
  const bool showsNoDirectColour = environment.insideScreen || screenTerm || term == "linux";
  if (saysDirectColour && !showsNoDirectColour) return ColourMode::kTrueColour;
  // Direct colour that was turned down lands here: COLORTERM=truecolor inside screen with a
  // 256-colour entry gives k256.
  if (entry && entry->colours >= 256) return ColourMode::k256;
  return ColourMode::kAnsi16;
}

}  // namespace

Verdict JudgeTerminal(const TerminalEnvironment& environment,
                      const std::optional<TerminfoEntry>& entry) {
  std::optional<ColourMode> setting;
  if (environment.colourSetting) {
    setting = ColourSetting(*environment.colourSetting);
    if (!setting) {
      return {std::nullopt, "quorbelta: QUORBELTA_COLOURS must be 24bit, 256, 16 or mono, not '" +
                                *environment.colourSetting + "'"};
    }
  }
  if (!environment.term || environment.term->empty()) {
    return Refused(
        "TERM is not set, so nothing is known of the terminal's cursor addressing and colours");
  }
  const std::string& term = *environment.term;
  if (term == "dumb") return Refused("this terminal (TERM=dumb) has no cursor addressing and no colours");
  Capabilities capabilities;
  // With no entry the defaults stand, and cursor addressing is taken for granted.
  if (entry) {
    if (!entry->cursorAddressing) {
      return Refused("this terminal (TERM=" + term + ") has no cursor addressing");
    }
    capabilities.colouredErase = entry->colouredErase;
    capabilities.eraseCharacters = entry->eraseCharacters;
    capabilities.cursorShape = entry->cursorShape;
    capabilities.attributes = entry->attributes;
    capabilities.columnAddress = entry->columnAddress;
    if (entry->repeat && !environment.insideScreen) {
      capabilities.repeat = environment.insideTmux ? Repeat::kAscii : Repeat::kAny;
    }
  }
  // A setting outranks even NO_COLOR, but not the refusals above.
  capabilities.colours = setting ? *setting : ColoursShown(environment, entry);
  capabilities.mouseReports = !environment.insideScreen;
  return {capabilities, {}};
}

}  // namespace terminal
