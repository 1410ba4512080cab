// Whether the ncurses painter that the figures stand beside shows the
// program's screens: both driven by the same keys, every cell compared,
// characters and colours, after each step.
#include <string>
#include <vector>

#include "bench/figures.h"
#include "tests/pty/pty_session.h"

namespace {

using testing_support::Milliseconds;
using testing_support::PtySession;
using testing_support::SessionOptions;
namespace sent = testing_support::sent;

struct Step {
  const char* what;
  std::vector<std::string_view> keys;
};

// A cell's character; an erased cell shows a blank as one written does.
std::string Shown(const PtySession& session, int row, int column) {
  const std::string text = session.Screen().Text(row, column);
  return text.empty() ? " " : text;
}

// The first cell that differs, or empty when none does.
std::string Difference(const PtySession& ours, const PtySession& theirs) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const std::string shown = Shown(ours, row, column);
      const testing_support::PcColours colours = ours.ColoursAt(row, column);
      const testing_support::PcColours theirColours = theirs.ColoursAt(row, column);
      // A blank shows no foreground.
      if (shown != Shown(theirs, row, column) || colours.background != theirColours.background ||
          (shown != " " && colours.foreground != theirColours.foreground)) {
        return "row " + std::to_string(row) + ", column " + std::to_string(column) + ": '" +
               Shown(ours, row, column) + "' " + Describe(ours.ColoursAt(row, column)) + " against '" +
               Shown(theirs, row, column) + "' " + Describe(theirs.ColoursAt(row, column));
      }
    }
  }
  return {};
}

}  // namespace

int main() {
  SessionOptions painter;
  painter.program = QUORBELTA_NCURSES_SCREEN;
  PtySession ours;
  PtySession theirs(painter);
  const std::vector<Step> steps = {
      {"the first screen", {}},
      {"S", {"S"}},
      {"Documents, item 5", {"D", sent::kDown, sent::kDown, sent::kDown, sent::kDown}},
      {"Left to Help", {sent::kLeft}},
      {"Utils", {"U"}},
      {"Right to Help, then Up", {sent::kRight, sent::kUp}},
      {"Games, Q", {"G", "Q"}},
      {"N", {"N"}},
      {"Esc", {sent::kEsc}},
  };
  int same = 0;
  std::string first;
  for (const Step& step : steps) {
    for (PtySession* session : {&ours, &theirs}) {
      for (std::string_view key : step.keys) session->Send(key);
      session->Pump(Milliseconds(300));
    }
    const std::string difference = Difference(ours, theirs);
    if (difference.empty()) {
      ++same;
    } else if (first.empty()) {
      first = " (" + std::string(step.what) + " differs at " + difference + ")";
    }
  }
  bench::Row("screens the ncurses painter shows as the program does",
             std::to_string(same) + " of " + std::to_string(steps.size()) + first,
             std::to_string(steps.size()) + " of " + std::to_string(steps.size()));
  theirs.Send("Q");
  theirs.Send("Y");
  return same == static_cast<int>(steps.size()) ? 0 : 1;
}
