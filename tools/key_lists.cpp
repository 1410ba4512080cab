// Writes the key list of the README and of the manual page from the
// program's key table (menu/key_list), between the two marker lines each
// file holds, or checks that they hold it (one of the tests).
//
//   key_lists --check FILE...   status 1 and what differs when one does not
//   key_lists --write FILE...   the lists written in place
//
// A file ending in ".md" gets the Markdown table, any other the man(7) one.
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "menu/key_list.h"

namespace {

struct Format {
  std::string begin;
  std::string end;
  std::string list;
};

Format FormatFor(std::string_view path) {
  constexpr std::string_view kBegin =
      "The key list below is written by tools/key_lists from the program's key table: change it there.";
  constexpr std::string_view kEnd = "The end of the key list.";
  if (path.ends_with(".md")) {
    // Blank lines around the table, so that it stands apart from the markers.
    return {"<!-- " + std::string(kBegin) + " -->", "<!-- " + std::string(kEnd) + " -->",
            '\n' + KeyListMarkdown() + '\n'};
  }
  return {".\\\" " + std::string(kBegin), ".\\\" " + std::string(kEnd), KeyListRoff()};
}

std::optional<std::string> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` with the lines between the markers replaced by the list; none when
// the markers are not there, each once, in order.
std::optional<std::string> WithList(const std::string& text, const Format& format) {
  const std::size_t begin = text.find(format.begin + '\n');
  if (begin == std::string::npos || text.find(format.begin + '\n', begin + 1) != std::string::npos) {
    return std::nullopt;
  }
  const std::size_t listStart = begin + format.begin.size() + 1;
  const std::size_t end = text.find(format.end + '\n', listStart);
  if (end == std::string::npos || (end > 0 && text[end - 1] != '\n')) return std::nullopt;
  return text.substr(0, listStart) + format.list + text.substr(end);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (argc < 3 || (mode != "--check" && mode != "--write")) {
    std::fprintf(stderr, "usage: key_lists --check FILE... | --write FILE...\n");
    return 2;
  }
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    const Format format = FormatFor(path);
    const std::optional<std::string> text = Read(path);
    const std::optional<std::string> written = text ? WithList(*text, format) : std::nullopt;
    if (!written) {
      std::fprintf(stderr, "key_lists: %s: no key list between\n  %s\nand\n  %s\n", path.c_str(),
                   format.begin.c_str(), format.end.c_str());
      status = 1;
    } else if (mode == "--write") {
      std::ofstream out(path, std::ios::binary);
      out << *written;
      if (!out.flush()) {
        std::fprintf(stderr, "key_lists: %s: cannot be written\n", path.c_str());
        status = 1;
      }
    } else if (*written != *text) {
      std::fprintf(stderr, "key_lists: %s does not hold the key list of the program's key table:\n%s"
                           "(key_lists --write %s writes it)\n",
                   path.c_str(), format.list.c_str(), path.c_str());
      status = 1;
    }
  }
  return status;
}
