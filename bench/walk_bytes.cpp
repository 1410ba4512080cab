// Bytes the program sends for a walk through every screen it has: 124 keys,
// each a transition of its own, from the first screen on; at every colour
// depth, and in 16 colours on a terminal that does not erase in colour
// (TERM=screen). The first screen, Esc on the bare main screen (a repaint of
// the whole terminal) and the end are counted apart.
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/colour_setting.h"
#include "bench/figures.h"
#include "tests/pty/pty_session.h"

namespace {

using testing_support::Milliseconds;
using testing_support::PtySession;
using testing_support::SessionOptions;
namespace sent = testing_support::sent;

// Long enough for a frame, and for the 50 ms that tell a lone Esc; bytes
// that come later still count, towards the next key.
constexpr Milliseconds kSettle{150};
constexpr Milliseconds kLastSettle{400};

// The walk, key by key.
std::vector<std::string> WalkKeys() {
  std::vector<std::string> keys;
  const auto add = [&](std::initializer_list<std::string_view> some) {
    for (std::string_view key : some) keys.emplace_back(key);
  };
  // Each menu opened with its letter and closed.
  for (const char* letter : {"G", "U", "H", "D", "E"}) add({letter, sent::kEsc});
  // Round the bar and back.
  add({"G"});
  for (int i = 0; i < 5; ++i) add({sent::kRight});
  for (int i = 0; i < 5; ++i) add({sent::kLeft});
  // Down through every item of each menu and back up, then on to the next.
  for (int items : {2, 3, 2, 5, 1}) {
    for (int i = 0; i < items; ++i) add({sent::kDown});
    for (int i = 0; i < items; ++i) add({sent::kUp});
    add({sent::kRight});
  }
  add({sent::kEsc, "S", "S", "G", "S", "S", "X", sent::kEsc});
  add({"H", sent::kEnter, "x", "H", sent::kDown, sent::kEnter, "x", "H", sent::kUp, sent::kEsc});
  add({"Q", "N", "E", sent::kEnter, "N", sent::kEsc, "D", sent::kEnter, sent::kEsc, sent::kEsc});
  add({"G", sent::kEnter});
  for (char c : std::string_view("c:\\games\\starquillio")) keys.emplace_back(1, c);
  for (int i = 0; i < 20; ++i) add({"\x7f"});
  add({sent::kEnter, sent::kEsc});
  return keys;
}

struct Walk {
  std::optional<unsigned long long> firstScreen, walk, bareEsc, end;
  std::size_t keys = 0;
};

std::optional<unsigned long long> After(PtySession& session, std::string_view key,
                                        Milliseconds settle = kSettle) {
  const auto before = session.BytesReceived();
  session.Send(key);
  session.WaitUntilQuiet(settle);
  return session.BytesReceived() - before;
}

Walk Measure(const SessionOptions& options) {
  Walk walk;
  PtySession session(options);
  if (!session.WaitFor([&] { return session.RowText(23, 2, 20) == "Screen Saver On (S)"; })) {
    return walk;
  }
  session.WaitUntilQuiet(kLastSettle);
  walk.firstScreen = session.BytesReceived();
  const std::vector<std::string> keys = WalkKeys();
  walk.keys = keys.size();
  const auto from = session.BytesReceived();
  for (const std::string& key : keys) After(session, key);
  session.WaitUntilQuiet(kLastSettle);
  // The walk ends where it began: on the main screen, no menu open.
  if (session.RowText(23, 2, 20) != "Screen Saver On (S)") return walk;
  walk.walk = session.BytesReceived() - from;
  walk.bareEsc = After(session, sent::kEsc, kLastSettle);
  session.Send("Q");
  session.WaitUntilQuiet(kLastSettle);
  const auto beforeEnd = session.BytesReceived();
  session.Send("Y");
  if (session.WaitExit()) walk.end = session.BytesReceived() - beforeEnd;
  return walk;
}

struct Depth {
  const char* name;
  const char* setting;
  const char* term;
  const char* walkTarget;
  const char* firstTarget;
};

constexpr Depth kDepths[] = {
    {"16 colours", "16", nullptr, "<= 9,366", "<= 690"},
    {"256 colours", "256", nullptr, "<= 11,119", "<= 770"},
    {"24-bit colour", "24bit", nullptr, "<= 12,774", "<= 830"},
    {"no colours", "mono", nullptr, "<= 8,587", "<= 600"},
    {"16 colours, TERM=screen (no bce)", "16", "screen", "<= 13,872", "<= 2,420"},
};

}  // namespace

int main() {
  std::vector<Walk> walks(std::size(kDepths));
  std::vector<std::thread> runs;
  for (std::size_t i = 0; i < std::size(kDepths); ++i) {
    runs.emplace_back([&walks, i] {
      SessionOptions options = bench::InColours(kDepths[i].setting);
      if (kDepths[i].term) options.term = kDepths[i].term;
      walks[i] = Measure(options);
    });
  }
  for (std::thread& run : runs) run.join();
  for (std::size_t i = 0; i < std::size(kDepths); ++i) {
    const Depth& depth = kDepths[i];
    const Walk& walk = walks[i];
    bench::Row("bytes for the " + std::to_string(walk.keys) + "-key walk, " + depth.name,
               bench::Count(walk.walk) + " (Esc on the bare main screen " + bench::Count(walk.bareEsc) +
                   ", the end " + bench::Count(walk.end) + ")",
               depth.walkTarget);
    bench::Row(std::string("bytes for the first screen of the walk, ") + depth.name,
               bench::Count(walk.firstScreen), depth.firstTarget);
  }
}
