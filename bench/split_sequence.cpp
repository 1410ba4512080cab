// A key sequence cut by the terminal's input queue after a large typeahead,
// on terminals that read the program's output slowly: with Games open, 4,093
// "s" and Left (ESC [ D) in one write. The queue holds 4,095 bytes, so the
// first 4,095 end in "ESC [", while the program, drawing on a slow terminal,
// falls behind. Left must open Exit; its last byte taken for a key would
// open Documents.
#include <string>

#include "bench/figures.h"
#include "tests/pty/pty_session.h"

namespace {

using testing_support::Milliseconds;
using testing_support::PtySession;
namespace sent = testing_support::sent;

constexpr int kTrials = 100;
constexpr std::size_t kKeysAhead = 4'093;
constexpr Milliseconds kTrialLimit{5'000};

bool GamesOpen(const PtySession& session) { return session.RowText(4, 3, 14) == "Starquillion"; }
bool ExitOpen(const PtySession& session) { return session.RowText(4, 38, 41) == "Quit"; }
std::string SaverSwitch(bool on) { return on ? "Screen Saver On (S)" : "Screen Saver Off(S)"; }

// Misread trials out of kTrials, or -1 when the program could not be
// brought to a trial.
int Misreads(std::size_t bytesPerSecond) {
  PtySession session;
  if (!session.WaitFor([&] { return session.RowText(23, 2, 20) == SaverSwitch(true); })) return -1;
  session.ReadAtRate(bytesPerSecond);
  bool saverOn = true;
  int misreads = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    session.Send("g");
    if (!session.WaitFor([&] { return GamesOpen(session); }, kTrialLimit)) return -1;
    session.Send(std::string(kKeysAhead, 's') + std::string(sent::kLeft));
    saverOn = !saverOn;  // an odd number of S
    const auto right = [&] { return ExitOpen(session) && session.RowText(23, 2, 20) == SaverSwitch(saverOn); };
    session.WaitFor(right, kTrialLimit);
    session.WaitUntilQuiet(Milliseconds(100));
    if (!right()) ++misreads;
  }
  return misreads;
}

}  // namespace

int main() {
  for (const auto& [rate, name] : {std::pair<std::size_t, const char*>{1024 * 1024, "1 MB/s"},
                                   {512 * 1024, "0.5 MB/s"},
                                   {64 * 1024, "64 KB/s"}}) {
    const int misreads = Misreads(rate);
    bench::Row(std::string("typeahead then a cut sequence, terminal reading ") + name,
               misreads < 0 ? "n/a" : std::to_string(misreads) + " misread of " + std::to_string(kTrials),
               "0 of 100");
  }
}
