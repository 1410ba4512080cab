/*
 * Builds the expected screens as 80 x 25 pictures of optional glyphs and colours, and compares
 * them with what a test session's terminal shows. Painting is layered: every paint call replaces
 * whole cells, so a later call wins and shadows have to go down before the boxes that cover them.
 * The waiting functions ask Differences for a single mismatch until there is none, and only a
 * failure collects the longer list for its message. Snapshot and SameScreen need no picture: they
 * compare the text of two moments.
 */
#include "tests/e2e/screen_pictures.h"

#include <algorithm>
#include <sstream>

#include "tests/support/help_text.h"

namespace e2e {
namespace {

// Splits UTF-8 text into its code points, each still in UTF-8.
std::vector<std::string> Glyphs(std::string_view text) {
  std::vector<std::string> glyphs;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte alone gives the length, so the text must be well-formed UTF-8. "▄" starts with
    // 0xE2, which is below 0xF0: its three bytes become one glyph and fill one cell.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    glyphs.emplace_back(text.substr(i, length));
    i += length;
  }
  return glyphs;
}

// A cell without text counts as a space, so a cell never written and one overwritten with a blank
// compare equal.
std::string Shown(const testing_support::VtermScreen& terminal, int row, int column) {
  const std::string glyph = terminal.Text(row, column);
  return glyph.empty() ? " " : glyph;
}

testing_support::PcColours ColoursAt(const testing_support::VtermScreen& terminal, int row,
                                     int column) {
  return testing_support::PcColoursOf(terminal.Cell(row, column));
}

std::string Spaces(std::size_t count) { return std::string(count, ' '); }

struct Menu {
  // Counted from 1 on the 80-column screen, and equal to where the title stands in the menu bar of
  // row 2: "Games" follows two spaces, so it is at 3.
  int column;
  // Cells each item is padded to, so that the highlight and the background cover the full width of
  // the pull-down.
  std::size_t width;
  std::string_view title;
  std::vector<std::string_view> items;
};

const std::vector<Menu>& Menus() {
  static const std::vector<Menu> menus = {
      {3, 12, "Games", {"Starquillion", "Hexaflipon"}},
      {11, 20, "Utils", {"Pixa", "Purseminder", "Ledgerholm"}},
      {19, 5, "Help", {"Help ", "About"}},
      {26, 20, "Documents", {"Starquillion", "Hexaflipon", "Pixa", "Purseminder", "Ledgerholm"}},
      {38, 4, "Exit", {"Quit"}},
  };
  return menus;
}

}  // namespace

// Rows and columns count from 1, both ends included, and must stay within 25 x 80, as the array
// access is unchecked. The foreground is reset to open, which also drops one that an earlier layer
// left there.
void Picture::Blank(int top, int left, int bottom, int right, int background) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      cells_[row - 1][column - 1] = Cell{" ", std::nullopt, background};
    }
  }
}

void Picture::Colour(int top, int left, int bottom, int right, int foreground, int background) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      // The open glyph accepts whatever text the terminal shows, even where an earlier call had
      // fixed one.
      cells_[row - 1][column - 1] = Cell{std::nullopt, foreground, background};
    }
  }
}

void Picture::Text(int row, int column, std::string_view text, int foreground, int background) {
  for (const std::string& glyph : Glyphs(text)) {
    cells_[row - 1][column - 1] = Cell{glyph, foreground, background};
    ++column;
  }
}

// Works on what is painted so far, so it belongs after the last paint call. Cells with an open
// glyph never match, and colours stay as they were.
void Picture::ShowGlyphAs(std::string_view glyph, std::string_view shownAs) {
  for (auto& row : cells_) {
    for (Cell& cell : row) {
      if (cell.glyph == glyph) cell.glyph = std::string(shownAs);
    }
  }
}

Placement PlacementOn(int terminalRows, int terminalColumns, bool topLeft) {
  Placement where;
  where.rows = std::min(terminalRows, 25);
  if (!topLeft) {
    where.top = std::max(terminalRows - 25, 0) / 2;
    where.left = std::max(terminalColumns - 80, 0) / 2;
  }
  return where;
}

std::vector<std::string> Picture::Differences(const testing_support::VtermScreen& terminal,
                                              const Placement& where, std::size_t limit) const {
  std::vector<std::string> differences;
  // First the picture's own cells, moved by the placement; the reported row and column are the
  // picture's, not the terminal's.
  for (int row = 1; row <= where.rows; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const Cell& expected = cells_[row - 1][column - 1];
      const std::string glyph = Shown(terminal, row + where.top, column + where.left);
      const testing_support::PcColours shown =
          ColoursAt(terminal, row + where.top, column + where.left);
      std::ostringstream problem;
      if (expected.glyph && *expected.glyph != glyph) {
        problem << " glyph '" << glyph << "', expected '" << *expected.glyph << "'";
      }
      if (expected.background && *expected.background != shown.background) {
        problem << " background " << shown.background << ", expected " << *expected.background;
      }
      // A blank shows no foreground, so the colour is compared only where the terminal has a
      // visible glyph. A wrong blank is still caught by the glyph check, unless the glyph is open.
      if (expected.foreground && glyph != " " && *expected.foreground != shown.foreground) {
        problem << " foreground " << shown.foreground << ", expected " << *expected.foreground;
      }
      if (!problem.str().empty()) {
        differences.push_back(std::to_string(row) + "," + std::to_string(column) + ":" +
                              problem.str());
        // Tested after adding, so a limit of 1 stops at the first mismatch and keeps repeated
        // polling cheap.
        if (differences.size() >= limit) return differences;
      }
    }
  }
  // Then everything outside the picture, to catch leftovers of an earlier size or place. With 7
  // rows above and 20 columns to the left, terminal rows 8 to 32 and columns 21 to 100 are
  // skipped.
  for (int row = 1; row <= terminal.Rows(); ++row) {
    for (int column = 1; column <= terminal.Columns(); ++column) {
      if (row > where.top && row <= where.top + where.rows && column > where.left &&
          column <= where.left + 80) {
        continue;
      }
      const int background = ColoursAt(terminal, row, column).background;
      // Here -1, the default background, is as good as black. Inside the picture the background
      // must equal the expected number exactly.
      if (Shown(terminal, row, column) != " " || (background != -1 && background != kBlack)) {
        differences.push_back("around the screen at terminal row " + std::to_string(row) +
                              ", column " + std::to_string(column) + ": '" +
                              Shown(terminal, row, column) + "' on " + std::to_string(background));
        if (differences.size() >= limit) return differences;
      }
    }
  }
  return differences;
}

std::vector<std::string> Picture::Differences(const PtySession& session,
                                              std::size_t limit) const {
  return Differences(session.Screen(), PlacementOn(session.Rows(), session.Columns()), limit);
}

// Painted from back to front: the blue ground, the bars, the brown box, then the white and cyan
// areas on it.
Picture MainScreen(bool saverOn) {
  Picture picture;
  picture.Blank(1, 1, 25, 80, kBlue);
  picture.Text(23, 2, saverOn ? "Screen Saver On (S)" : "Screen Saver Off(S)", kCyan, kBlue);
  picture.Colour(1, 1, 1, 80, kBlue, kCyan);
  picture.Text(2, 1, Padded("  Games   Utils   Help   Documents   Exit", 80), kRed, kWhite);
  picture.Blank(6, 25, 18, 55, kBrown);
  picture.Colour(6, 27, 13, 52, kBlue, kWhite);
  // These rows of the white area must be blank; the rows between them keep their open glyphs, so
  // only their colours are checked.
  for (int row : {6, 9, 11, 13}) picture.Blank(row, 27, row, 52, kWhite);
  picture.Blank(15, 31, 18, 45, kCyan);
  // The lower halves here, two full rows and the upper halves in row 18 make a brown block three
  // rows high that starts and ends in mid-row.
  picture.Text(15, 33, "▄▄▄▄▄", kBrown, kCyan);
  picture.Blank(16, 33, 17, 37, kBrown);
  picture.Text(18, 33, "▀▀▀▀▀", kBrown, kCyan);
  return picture;
}

Picture SignOff() {
  Picture picture;
  picture.Blank(1, 1, 25, 80, kBlack);
  picture.Text(1, 1, "Vorlandt", kWhite, kBlack);
  return picture;
}

void PaintPullDown(Picture& picture, int menu, int selected) {
  // `at` throws for a menu outside 1 to 5; 0 wraps round to a huge index and is caught as well.
  const Menu& shown = Menus().at(static_cast<std::size_t>(menu - 1));
  picture.Text(2, shown.column, shown.title, kBlue, kCyan);
  picture.Text(3, shown.column, Spaces(shown.width), kBlue, kCyan);
  // Item k stands in row 3 + k, so the five items of Documents fill rows 4 to 8. A `selected` that
  // matches no item leaves all of them unhighlighted.
  for (std::size_t k = 1; k <= shown.items.size(); ++k) {
    const bool highlighted = static_cast<int>(k) == selected;
    picture.Text(3 + static_cast<int>(k), shown.column, Padded(shown.items[k - 1], shown.width),
                 highlighted ? kCyan : kBlue, highlighted ? kRed : kCyan);
  }
}

Picture WithPullDown(int menu, int selected, bool saverOn) {
  Picture picture = MainScreen(saverOn);
  PaintPullDown(picture, menu, selected);
  return picture;
}

void PaintQuitBox(Picture& picture) {
  // The shadow is the box moved one row down and one column right. The box then covers most of it,
  // leaving column 46 of row 11 and all of row 12.
  picture.Blank(11, 38, 12, 46, kBlack);
  picture.Text(10, 37, "  Quit?  ", kWhite, kRed);
  picture.Text(11, 37, "  Y / N  ", kWhite, kRed);
}

void PaintDocumentsPanel(Picture& picture) {
  picture.Blank(11, 20, 15, 65, kBlack);
  picture.Blank(10, 19, 14, 64, kBrown);
  picture.Text(10, 19, Padded(std::string(17, ' ') + "DOCUMENTS", 46), kBlack, kBrown);
  picture.Text(12, 19, Padded("     Does your computer have a hard disk?", 46), kBlack, kBrown);
  picture.Text(13, 19, Padded(std::string(19, ' ') + "Y / N", 46), kBlack, kBrown);
}

std::vector<std::string> HelpLines() { return testing_support::ExpectedHelpLines(); }

void PaintHelpPanel(Picture& picture) {
  // Only the visible edges of the shadow are painted. The 66-character lines start at column 9 and
  // end at 74, so the shadow's column is 75.
  picture.Blank(8, 75, 21, 75, kBlack);
  picture.Blank(21, 10, 21, 75, kBlack);
  int row = 7;
  for (const std::string& line : HelpLines()) picture.Text(row++, 9, line, kBlack, kRed);
}

::testing::AssertionResult PictureFailure(const Picture& picture,
                                          const testing_support::VtermScreen& terminal,
                                          const Placement& where, const std::string& shownText) {
  auto failure = ::testing::AssertionFailure();
  failure << "the screen differs from the expected picture:\n";
  // Compares again with the default limit, since the wait stopped at its first mismatch.
  for (const std::string& difference : picture.Differences(terminal, where)) {
    failure << "  " << difference << "\n";
  }
  return failure << "screen:\n" << shownText;
}

::testing::AssertionResult WaitForPicture(PtySession& session, const Picture& picture,
                                          testing_support::Milliseconds timeout) {
  // The placement is worked out anew at each poll, from the session's current size.
  if (session.WaitFor([&] { return picture.Differences(session, 1).empty(); }, timeout)) {
    return ::testing::AssertionSuccess();
  }
  return PictureFailure(picture, session.Screen(), PlacementOn(session.Rows(), session.Columns()),
                        session.ScreenText());
}

::testing::AssertionResult WaitForPictureAt(PtySession& session, const Picture& picture,
                                            const Placement& where) {
  if (session.WaitFor([&] { return picture.Differences(session.Screen(), where, 1).empty(); })) {
    return ::testing::AssertionSuccess();
  }
  return PictureFailure(picture, session.Screen(), where, session.ScreenText());
}

std::string Snapshot(const PtySession& session) {
  std::string snapshot;
  for (int row = 1; row <= session.Rows(); ++row) {
    for (int column = 1; column <= session.Columns(); ++column) {
      const testing_support::PcColours colours = session.ColoursAt(row, column);
      // Each cell becomes glyph/foreground/background and a space, and each terminal row one line,
      // which lets SameScreen name the rows that changed.
      snapshot += Shown(session.Screen(), row, column) + "/" + std::to_string(colours.foreground) + "/" +
                  std::to_string(colours.background) + " ";
    }
    snapshot += "\n";
  }
  return snapshot;
}

::testing::AssertionResult SameScreen(const PtySession& session, const std::string& before) {
  const std::string now = Snapshot(session);
  if (now == before) return ::testing::AssertionSuccess();
  std::istringstream earlier(before), later(now);
  std::string was, is;
  auto failure = ::testing::AssertionFailure();
  failure << "the screen changed; rows that differ:";
  // Stops at the shorter text, so after a change of size the extra rows are not listed.
  for (int row = 1; std::getline(earlier, was) && std::getline(later, is); ++row) {
    if (was != is) failure << " " << row;
  }
  return failure << "\nscreen now:\n" << session.ScreenText();
}

}  // namespace e2e
