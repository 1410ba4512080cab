#include "terminal/os/terminfo_library.h"

#include <curses.h>
#include <dlfcn.h>
#include <term.h>
#include <unistd.h>

namespace terminal::tty {
namespace {

// The library's calls, found by name in the loaded library; the headers
// give only their types.
struct Library {
  decltype(&::setupterm) setupterm = nullptr;
  decltype(&::tigetflag) tigetflag = nullptr;
  decltype(&::tigetnum) tigetnum = nullptr;
  decltype(&::tigetstr) tigetstr = nullptr;
  decltype(&::set_curterm) set_curterm = nullptr;
  decltype(&::del_curterm) del_curterm = nullptr;

  bool Whole() const {
    return setupterm && tigetflag && tigetnum && tigetstr && set_curterm && del_curterm;
  }
};

template <typename Call>
void Find(void* handle, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(handle, name));
}

const Library* Loaded() {
  static const Library library = [] {
    Library found;
    void* handle = dlopen("libtinfo.so.6", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return found;
    Find(handle, "setupterm", found.setupterm);
    Find(handle, "tigetflag", found.tigetflag);
    Find(handle, "tigetnum", found.tigetnum);
    Find(handle, "tigetstr", found.tigetstr);
    Find(handle, "set_curterm", found.set_curterm);
    Find(handle, "del_curterm", found.del_curterm);
    return found;
  }();
  return library.Whole() ? &library : nullptr;
}

}  // namespace

std::optional<TerminfoEntry> ReadThroughLibrary(const std::string& term) {
  const Library* library = Loaded();
  if (library == nullptr) return std::nullopt;
  // tigetstr gives (char*)-1 for a name that is no string capability.
  const auto hasString = [library](const char* name) {
    const char* value = library->tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
  };
  int status = 0;
  // Given somewhere to report to, setupterm tells of a missing entry
  // instead of printing and exiting. A terminal it refuses (a hard-copy
  // one) may still be set up, and is let go too.
  const bool read = library->setupterm(term.c_str(), STDOUT_FILENO, &status) == OK && status == 1;
  const auto letGo = [library] {
    if (TERMINAL* terminal = library->set_curterm(nullptr)) library->del_curterm(terminal);
  };
  if (!read) {
    letGo();
    return std::nullopt;
  }
  TerminfoEntry entry;
  entry.cursorAddressing = hasString("cup");
  entry.colours = library->tigetnum("colors");
  entry.colouredErase = library->tigetflag("bce") > 0;
  entry.eraseCharacters = hasString("ech");
  entry.cursorShape = hasString("Ss");
  entry.repeat = hasString("rep");
  entry.columnAddress = hasString("hpa");
  // RGB may be given as a flag, a number or a string.
  entry.directColour = library->tigetflag("RGB") > 0 || library->tigetnum("RGB") > 0 || hasString("RGB") ||
                       library->tigetflag("Tc") > 0;
  entry.attributes = {hasString("rev"), hasString("bold"), hasString("smul"), hasString("blink")};
  letGo();
  return entry;
}

}  // namespace terminal::tty
