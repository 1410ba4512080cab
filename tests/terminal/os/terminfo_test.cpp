// The terminfo entry: found where the library looks, checked, and read as
// the library reads it; read by the library in a child where it lies
// elsewhere; what the user is told when the entry is damaged or its reader
// fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <optional>
#include <string>

#include "terminal/os/compiled_layout.h"
#include "terminal/os/compiled_terminfo.h"
#include "terminal/os/terminfo.h"
#include "terminal/os/terminfo_capabilities.h"
#include "terminal/os/terminfo_library.h"
#include "terminal/os/terminfo_reader.h"
#include "tests/terminal/os/in_helper.h"

namespace {

namespace fs = std::filesystem;
using terminal::TerminfoEntry;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The system's compiled xterm-256color, which has extended capabilities.
std::string Xterm256() {
  const std::optional<terminal::tty::CompiledEntry> entry = terminal::tty::FindCompiledEntry("xterm-256color");
  return entry ? entry->bytes : std::string();
}

// Sets environment variables for a test and puts them back afterwards.
class Environment {
 public:
  void Set(const char* name, const std::optional<std::string>& value) {
    const char* before = std::getenv(name);
    saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "quorbelta-terminfo-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDirectory() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Every entry of the system's databases is whole, and its capabilities
// read here are those the library reads from it.
TEST(CompiledTerminfo, EverySystemEntryReadsAsInTheLibrary) {
  int checked = 0, refused = 0;
  for (const char* database : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    if (!fs::is_directory(database)) continue;
    Environment environment;
    environment.Set("TERMINFO", database);
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(database)) {
      // Entries stand in a directory of their initial; a database may hold other files.
      if (!file.is_regular_file() || file.path().parent_path() == database) continue;
      const std::string bytes = ReadFile(file.path());
      terminal::tty::CompiledLayout layout;
      ASSERT_EQ(terminal::tty::ReadLayout(bytes, layout), "") << file.path();
      const std::optional<TerminfoEntry> read = terminal::tty::CapabilitiesIn(layout);
      const std::optional<TerminfoEntry> library =
          terminal::tty::ReadThroughLibrary(file.path().filename().string());
      EXPECT_EQ(read, library) << file.path();
      ++checked;
      refused += library ? 0 : 1;
    }
  }
  EXPECT_GT(checked, 100);
  // Generic and hard-copy terminals, which the library refuses, are among them.
  EXPECT_GT(refused, 0);
}

TEST(CompiledTerminfo, DamageIsNamed) {
  const std::string whole = Xterm256();
  ASSERT_GT(whole.size(), 3000U);
  const auto changed = [&](std::size_t at, char byte) {
    std::string bytes = whole;
    bytes[at] = byte;
    return bytes;
  };
  // The standard part ends where the extended header begins.
  const auto shortAt = [&](std::size_t at) {
    return static_cast<unsigned char>(whole[at]) | static_cast<unsigned char>(whole[at + 1]) << 8;
  };
  std::size_t tableEnd = 12 + shortAt(2) + shortAt(4);
  tableEnd += tableEnd % 2 + shortAt(6) * 4 + shortAt(8) * 2 + shortAt(10);
  const std::size_t standardEnd = tableEnd + tableEnd % 2;
  // The extended table ends the entry; its first NUL ends a string.
  const std::size_t extendedTable = whole.size() - shortAt(standardEnd + 8);
  const std::size_t firstExtendedEnd = whole.find('\0', extendedTable);
  struct Case {
    const char* what;
    std::string bytes;
    std::string damage;
  };
  const std::vector<Case> cases = {
      {"whole", whole, ""},
      {"without its extended part", whole.substr(0, standardEnd), ""},
      {"cut in the header", whole.substr(0, 7), "it ends inside its header"},
      {"no magic", changed(0, 'x'), "its header does not mark a compiled entry"},
      {"a negative count", changed(3, '\x80'), "a count in its header is negative"},
      {"names without an end", changed(12 + shortAt(2) - 1, 'x'), "its names have no end"},
      {"names past the end", changed(3, '\x7f'), "its names run past its end"},
      {"strings counted past the end", changed(9, '\x7f'), "the capabilities its header counts run past its end"},
      {"string count raised", changed(8, '\xff'), "standard string 413 lies outside its table"},
      {"the last string without its end", changed(tableEnd - 1, 'x'), "has no end"},
      {"cut in the extended header", whole.substr(0, standardEnd + 6), "its extended capabilities are cut short"},
      {"extended counts that disagree", changed(standardEnd + 6, '\0'),
       "the counts of its extended capabilities disagree"},
      {"extended part cut", whole.substr(0, whole.size() - 1), "its extended capabilities run past its end"},
      {"two extended strings run together", changed(firstExtendedEnd, 'x'),
       "its extended strings run into one another"},
      {"larger than any", whole + std::string(40000, '\0'), "it is larger than any compiled entry"},
  };
  for (const Case& c : cases) {
    const std::string damage = terminal::tty::DamageIn(c.bytes);
    // Which string lost its end is the entry's business.
    if (c.damage == "has no end") {
      EXPECT_TRUE(damage.starts_with("standard string ") && damage.ends_with(" has no end")) << damage;
    } else {
      EXPECT_EQ(damage, c.damage) << c.what;
    }
  }
  for (const char* copy : {"header", "extended"}) {
    const fs::path path = fs::path(QUORBELTA_SOURCE_DIR) / "tests/data/terminfo" / copy / "x/xterm-256color";
    EXPECT_NE(terminal::tty::DamageIn(ReadFile(path)), "") << copy;
  }
}

// Every single byte of two real entries (one in each format, one with
// extended capabilities) set to 0xff: a count or an offset out of all
// bounds, a string's end lost. Read as the program reads it, each either
// gives an entry or is told damaged (the child ends with status 2), never a
// crash. Eight look-ups run at a time.
TEST(CompiledTerminfo, NoChangedByteCrashesTheLookUp) {
  struct Change {
    std::string term;
    std::size_t at;
  };
  std::vector<Change> changes;
  std::map<std::string, std::string> entries;
  for (const std::string term : {"xterm-256color", "vt100"}) {
    const std::optional<terminal::tty::CompiledEntry> entry = terminal::tty::FindCompiledEntry(term);
    ASSERT_TRUE(entry.has_value()) << term;
    entries[term] = entry->bytes;
    for (std::size_t at = 0; at < entry->bytes.size(); ++at) {
      if (entry->bytes[at] != '\xff') changes.push_back({term, at});
    }
  }
  constexpr std::size_t kAtATime = 8;
  ScratchDirectory scratch;
  int damaged = 0;
  for (std::size_t first = 0; first < changes.size(); first += kAtATime) {
    std::vector<std::pair<pid_t, const Change*>> children;
    for (std::size_t index = first; index < std::min(first + kAtATime, changes.size()); ++index) {
      const Change& change = changes[index];
      const fs::path database = scratch.Path() / std::to_string(index - first);
      std::string bytes = entries[change.term];
      bytes[change.at] = '\xff';
      fs::remove_all(database);
      WriteFile(database / change.term.substr(0, 1) / change.term, bytes);
      const pid_t child = fork();
      if (child == 0) {
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        setenv("TERMINFO", database.c_str(), 1);
        _exit(terminal::tty::LookUpTerminfo(change.term).unreadable.empty() ? 0 : 2);
      }
      children.emplace_back(child, &change);
    }
    for (const auto& [child, change] : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2))
          << change->term << ": byte " << change->at << (WIFSIGNALED(status) ? ": ended by a signal" : "");
      damaged += WEXITSTATUS(status) == 2 ? 1 : 0;
    }
  }
  EXPECT_GT(damaged, 0);
}

// Which entry the library itself reads, unpinned, in a child.
std::optional<TerminfoEntry> LibraryReads(const std::string& term) {
  return terminal::tty::ReadInChild([&] { return terminal::tty::ReadThroughLibrary(term); }).entry;
}

TEST(CompiledTerminfo, FoundWhereTheLibraryLooksFirst) {
  ScratchDirectory scratch;
  const fs::path root = scratch.Path();
  // Two entries of one name that tell apart by their colours.
  const std::string colours256 = Xterm256();
  const std::optional<terminal::tty::CompiledEntry> vt100 = terminal::tty::FindCompiledEntry("vt100");
  ASSERT_TRUE(vt100.has_value());
  struct Case {
    const char* what;
    std::optional<std::string> terminfo, home, dirs;
    std::string expected;  // the database directory found, under root
  };
  const std::vector<Case> cases = {
      {"TERMINFO before HOME", "a", "home", "b", "a"},
      {"HOME before TERMINFO_DIRS", std::nullopt, "home", "b:a", "home/.terminfo"},
      {"TERMINFO_DIRS in order", std::nullopt, std::nullopt, "b:a", "b"},
      {"past an empty TERMINFO", "", std::nullopt, "a:b", "a"},
      {"past a database without it", "none", std::nullopt, "b", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root / "a");
    fs::remove_all(root / "b");
    fs::remove_all(root / "home");
    fs::create_directories(root / "none");
    // The expected place gets 256 colours, every other one the vt100's none.
    for (const char* place : {"a", "b", "home/.terminfo"}) {
      WriteFile(root / place / "q" / "qb-test", place == c.expected ? colours256 : vt100->bytes);
    }
    Environment environment;
    const auto under = [&](const std::optional<std::string>& name) -> std::optional<std::string> {
      if (!name) return std::nullopt;
      if (name->empty()) return "";
      std::string list;
      for (std::size_t start = 0; start <= name->size();) {
        const std::size_t colon = std::min(name->find(':', start), name->size());
        if (!list.empty()) list += ':';
        list += (root / name->substr(start, colon - start)).string();
        start = colon + 1;
      }
      return list;
    };
    environment.Set("TERMINFO", under(c.terminfo));
    environment.Set("HOME", under(c.home));
    environment.Set("TERMINFO_DIRS", under(c.dirs));
    const std::optional<terminal::tty::CompiledEntry> found = terminal::tty::FindCompiledEntry("qb-test");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->database, (root / c.expected).string());
    const std::optional<TerminfoEntry> library = LibraryReads("qb-test");
    ASSERT_TRUE(library.has_value());
    EXPECT_EQ(library->colours, 256) << "the library reads another entry";
    const std::optional<TerminfoEntry> looked = terminal::tty::LookUpTerminfo("qb-test").entry;
    ASSERT_TRUE(looked.has_value());
    EXPECT_EQ(looked->colours, 256);
  }
  EXPECT_FALSE(terminal::tty::FindCompiledEntry("../x/xterm").has_value());
}

// A crash as the system ends a process for it, past any handler a
// sanitizer put in place.
std::optional<TerminfoEntry> Crash() {
  signal(SIGSEGV, SIG_DFL);
  raise(SIGSEGV);
  return std::nullopt;
}

TEST(TerminfoReader, SaysWhatHappenedToTheChild) {
  struct Case {
    const char* what;
    std::optional<TerminfoEntry> (*read)();
    rlim_t stackLimit;
    std::string failure;
  };
  const std::vector<Case> cases = {
      {"a whole answer", [] { return std::optional<TerminfoEntry>(TerminfoEntry{}); }, 0, ""},
      {"a crash", Crash, 0, "its reader was ended by signal 11 (SEGV, Segmentation fault)"},
      {"a crash with a small stack", Crash, 256 * 1024,
       "its reader was ended by signal 11 (SEGV, Segmentation fault) with the stack limited to 256 KB "
       "(ulimit -s)"},
      {"a tool that fails it", []() -> std::optional<TerminfoEntry> { _exit(3); }, 0,
       "its reader ended with status 3"},
      {"no answer", []() -> std::optional<TerminfoEntry> { _exit(0); }, 0, "its reader answered 0 of 17 bytes"},
  };
  for (const Case& c : cases) {
    const auto failure = testing_support::InHelper([&] {
      if (c.stackLimit != 0) {
        rlimit stack{};
        getrlimit(RLIMIT_STACK, &stack);
        stack.rlim_cur = c.stackLimit;
        setrlimit(RLIMIT_STACK, &stack);
      }
      return terminal::tty::ReadInChild(c.read).failure;
    });
    EXPECT_EQ(failure, c.failure) << c.what;
  }
}

// Under a limit of one process for the user no reader can start: the
// limit is named, not a memory shortage.
TEST(TerminfoReader, NoProcessLeftForTheReader) {
  const auto failure = testing_support::InHelper([] {
    if (!testing_support::BoundByProcessLimits()) return std::string("cannot leave root");
    const rlimit one{1, 1};
    setrlimit(RLIMIT_NPROC, &one);
    return terminal::tty::ReadInChild([] { return std::optional<TerminfoEntry>(); }).failure;
  });
  EXPECT_EQ(failure, "its reader could not be started: the limit of processes (ulimit -u) is reached");
}

// The answer's bytes are the entry's alone: two equal entries built over
// memory that held different bytes travel as the same bytes.
TEST(TerminfoReader, AnswerCarriesNoLeftoverBytes) {
  alignas(TerminfoEntry) unsigned char zeros[sizeof(TerminfoEntry)];
  alignas(TerminfoEntry) unsigned char ones[sizeof(TerminfoEntry)];
  std::memset(zeros, 0, sizeof zeros);
  std::memset(ones, 0xff, sizeof ones);
  TerminfoEntry* first = new (zeros) TerminfoEntry;
  TerminfoEntry* second = new (ones) TerminfoEntry;
  for (TerminfoEntry* entry : {first, second}) {
    entry->cursorAddressing = true;
    entry->colours = 256;
    entry->colouredErase = true;
  }
  EXPECT_EQ(terminal::tty::AnswerBytes(*first), terminal::tty::AnswerBytes(*second));
  const auto back = terminal::tty::FromAnswerBytes(terminal::tty::AnswerBytes(*first));
  ASSERT_TRUE(back.has_value() && back->has_value());
  EXPECT_EQ((*back)->colours, 256);
  EXPECT_TRUE((*back)->cursorAddressing && (*back)->colouredErase && !(*back)->cursorShape);
  const auto none = terminal::tty::FromAnswerBytes(terminal::tty::AnswerBytes(std::nullopt));
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->has_value());
}

}  // namespace
