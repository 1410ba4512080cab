/*
 * Judges facts gathered beforehand, one obstacle after another, so the first that applies gives
 * the only complaint. A refusal travels as a verdict without capabilities and becomes an exit only
 * when CapabilitiesOrEnd hands it to the port.
 */
#include "terminal/session/start.h"

namespace terminal {
namespace {

// The status of a program that could not run where it was started.
constexpr int kCannotRunStatus = 2;

}  // namespace

Verdict JudgeStart(const TerminalFacts& facts) {
  if (!facts.terminal) return {std::nullopt, "quorbelta: standard input and output must be a terminal"};
  if (!facts.openTheRightWay) {
    return {std::nullopt, "quorbelta: standard input must be readable and standard output writable"};
  }
  if (!facts.entryUnreadable.empty()) {
    return {std::nullopt, "quorbelta: cannot run here: the terminfo entry for TERM=" +
                              facts.environment.term.value_or("") + " " + facts.entryUnreadable + "."};
  }
  return JudgeTerminal(facts.environment, facts.entry);
}

Capabilities CapabilitiesOrEnd(Port& port, const TerminalFacts& facts) {
  const Verdict verdict = JudgeStart(facts);
  // The dereference that follows relies on Exit not returning.
  if (!verdict.capabilities) port.Exit(kCannotRunStatus, verdict.complaint);
  return *verdict.capabilities;
}

}  // namespace terminal
