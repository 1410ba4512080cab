// A yardstick, not the program: the menu's main screen, its five pull-downs
// and the quit box painted through ncurses' optimising output, each key
// rebuilding the whole picture as the menu does, so that the benchmarks can
// set the program's bytes and times beside a curses painter of the same
// screens. Keys as the menu's: G U H D E open a pull-down, the arrows move
// between them and through their items, Esc closes, S flips the saver
// switch, Q asks to quit and Y ends.
#include <curses.h>

#include <cctype>
#include <clocale>
#include <string>
#include <utility>
#include <vector>

namespace {

// PC colour numbers 0 to 7 as curses colours.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void Colours(int foreground, int background) {
  const short pair = static_cast<short>(foreground * 8 + background + 1);
  init_pair(pair, kCursesColour[foreground], kCursesColour[background]);
  attrset(COLOR_PAIR(pair));
}

void Write(int row, int column, const std::string& text) { mvaddstr(row - 1, column - 1, text.c_str()); }

std::string Centred(const std::string& text, std::size_t width) {
  std::string line((width - text.size()) / 2, ' ');
  line += text;
  line.resize(width, ' ');
  return line;
}

std::string Padded(const std::string& text, std::size_t width) {
  std::string line = text;
  line.resize(width, ' ');
  return line;
}

struct PullDown {
  std::string title;
  int column;
  std::vector<std::string> labels;
};

std::vector<PullDown> PullDowns() {
  const std::vector<std::string> titles = {"Starquillion", "Hexaflipon", "Pixa", "Purseminder",
                                           "Ledgerholm"};
  const auto labels = [&](std::size_t first, std::size_t last, std::size_t width) {
    std::vector<std::string> padded;
    for (std::size_t entry = first; entry <= last; ++entry) padded.push_back(Padded(titles[entry - 1], width));
    return padded;
  };
  return {{"Games", 3, labels(1, 2, 12)},
          {"Utils", 11, labels(3, 5, 20)},
          {"Help", 19, {"Help ", "About"}},
          {"Documents", 26, labels(1, 5, 20)},
          {"Exit", 38, {"Quit"}}};
}

const std::string kMenuBar = Padded("  Games   Utils   Help   Documents   Exit", 80);

void PaintMainScreen(bool saverOn) {
  Colours(3, 1);
  for (int row = 1; row <= 25; ++row) Write(row, 1, std::string(80, ' '));
  Write(23, 2, saverOn ? "Screen Saver On (S)" : "Screen Saver Off(S)");
  Colours(1, 3);
  Write(1, 1, Centred("Vorlandt Quintabox   Issue 12 - December 2026", 80));
  Colours(4, 7);
  Write(2, 1, kMenuBar);
  Colours(7, 6);
  for (int row = 6; row <= 18; ++row) Write(row, 25, std::string(31, ' '));
  Colours(1, 7);
  const std::string logo[4] = {"VOR", "LANDT", "Q U I N T", "A B O X"};
  for (int row = 6; row <= 13; ++row) Write(row, 27, std::string(26, ' '));
  Write(7, 27, Centred(logo[0], 26));
  Write(8, 27, Centred(logo[1], 26));
  Write(10, 27, Centred(logo[2], 26));
  Write(12, 27, Centred(logo[3], 26));
  Colours(6, 3);
  std::string lower, upper;
  for (int block = 0; block < 5; ++block) {
    lower += "\u2584";
    upper += "\u2580";
  }
  Write(15, 31, "  " + lower + std::string(8, ' '));
  Write(16, 31, "  ");
  Write(17, 31, "  ");
  Write(18, 31, "  " + upper + std::string(8, ' '));
  Write(16, 38, std::string(8, ' '));
  Write(17, 38, std::string(8, ' '));
}

void PaintPullDown(const PullDown& menu, int selection) {
  Colours(1, 3);
  Write(2, menu.column, menu.title);
  Write(3, menu.column, std::string(menu.labels.front().size(), ' '));
  for (std::size_t item = 0; item < menu.labels.size(); ++item) {
    Write(4 + static_cast<int>(item), menu.column, menu.labels[item]);
  }
  Colours(3, 4);
  Write(3 + selection, menu.column, menu.labels[static_cast<std::size_t>(selection - 1)]);
}

void PaintQuitBox() {
  Colours(0, 0);
  Write(11, 38, std::string(9, ' '));
  Write(12, 38, std::string(9, ' '));
  Colours(7, 4);
  Write(10, 37, "  Quit?  ");
  Write(11, 37, "  Y / N  ");
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  // The arrows as a terminal sends them outside its keypad mode too.
  for (const auto& [sequence, code] : {std::pair{"\x1b[A", KEY_UP}, std::pair{"\x1b[B", KEY_DOWN},
                                       std::pair{"\x1b[C", KEY_RIGHT}, std::pair{"\x1b[D", KEY_LEFT}}) {
    define_key(sequence, code);
  }
  set_escdelay(50);
  curs_set(0);
  start_color();

  const std::vector<PullDown> menus = PullDowns();
  bool saverOn = true;
  int open = 0;  // 0: none, else 1 to 5
  std::vector<int> selection(menus.size() + 1, 1);
  bool quitting = false;
  PaintMainScreen(saverOn);
  refresh();
  for (;;) {
    const int key = getch();
    if (key == ERR) break;  // the terminal has gone
    const int upper = key >= 0 && key < 256 ? std::toupper(key) : key;
    if (quitting) {
      if (upper == 'Y') break;
      if (upper != 'N') continue;
      quitting = false;
      PaintMainScreen(saverOn);
      refresh();
      continue;
    }
    // The items of the pull-down open before the key.
    const auto items = [&] { return static_cast<int>(menus[static_cast<std::size_t>(open - 1)].labels.size()); };
    switch (upper) {
      case 27: open = 0; PaintMainScreen(saverOn); break;
      case 'S': saverOn = !saverOn; PaintMainScreen(saverOn); break;
      case 'G': open = 1; break;
      case 'U': open = 2; break;
      case 'H': open = 3; break;
      case 'D': open = 4; break;
      case 'E': open = 5; break;
      case 'Q': quitting = true; break;
      case KEY_LEFT: if (open != 0) open = open == 1 ? 5 : open - 1; break;
      case KEY_RIGHT: if (open != 0) open = open == 5 ? 1 : open + 1; break;
      case KEY_DOWN:
        if (open == 0) open = 1;
        selection[open] = selection[open] % items() + 1;
        break;
      case KEY_UP: if (open != 0) selection[open] = selection[open] == 1 ? items() : selection[open] - 1; break;
      default: break;
    }
    if (open != 0) {
      PaintMainScreen(saverOn);
      Colours(4, 7);
      Write(2, 1, kMenuBar);
      PaintPullDown(menus[static_cast<std::size_t>(open - 1)], selection[open]);
    }
    if (quitting) PaintQuitBox();
    refresh();
  }
  endwin();
}
