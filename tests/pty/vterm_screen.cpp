/*
 * Drives libvterm as a terminal emulator: the bytes fed to it change its state, and cells,
 * colours, cursor and replies are read back from there. Feed passes everything on through Write,
 * after rewriting the erase sequences when erasing is to use the default colours. Meanwhile
 * libvterm calls the functions in VtermCallbacks, which record properties, bells and scrolled rows
 * in the VtermScreen. Answers to queries and the reports of keys and clicks share one output
 * buffer in libvterm, which TakeReplies empties.
 */
#include "tests/pty/vterm_screen.h"

#include <vterm.h>

#include <stdexcept>
#include <utility>

namespace testing_support {

struct VtermCallbacks {
  static int TermProp(VTermProp prop, VTermValue* value, void* user) {
    auto& self = *static_cast<VtermScreen*>(user);
    switch (prop) {
      case VTERM_PROP_CURSORVISIBLE: self.cursorVisible_ = value->boolean != 0; break;
      case VTERM_PROP_CURSORBLINK: self.cursorBlinking_ = value->boolean != 0; break;
      case VTERM_PROP_CURSORSHAPE: self.cursorShape_ = value->number; break;
      case VTERM_PROP_MOUSE: self.mouseReports_ = value->number; break;
      case VTERM_PROP_ALTSCREEN: self.alternateScreen_ = value->boolean != 0; break;
      case VTERM_PROP_REVERSE: self.reverseScreen_ = value->boolean != 0; break;
      default: break;
    }
    // Returning 0 would make libvterm refuse the new value.
    return 1;
  }
  // Called when a row leaves the top of the screen for the scrollback.
  static int PushLine(int, const VTermScreenCell*, void* user) {
    ++static_cast<VtermScreen*>(user)->scrolledRows_;
    return 1;
  }
  static int Bell(void* user) {
    ++static_cast<VtermScreen*>(user)->bells_;
    return 1;
  }
  // The entries go by position: damage, moverect, movecursor, settermprop, bell, resize,
  // sb_pushline, sb_popline. libvterm skips the null ones.
  static constexpr VTermScreenCallbacks kTable = {
      nullptr, nullptr, nullptr, &TermProp, &Bell, nullptr, &PushLine, nullptr,
  };
};

namespace {

VTermScreenCell CellAt(VTermScreen* screen, int row, int column) {
  VTermScreenCell cell{};
  // Rows and columns count from 1 here and from 0 in libvterm, so (1, 1) becomes {0, 0}; row 0 or
  // a row past the last one throws.
  if (!vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell)) {
    throw std::out_of_range("cell outside the terminal");
  }
  return cell;
}

int Index(const VTermColor& colour) {
  // A default colour has a concrete colour stored beside its flag, so the default flags are tested
  // as well as the type.
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour) ||
      !VTERM_COLOR_IS_INDEXED(&colour)) {
    return -1;
  }
  return colour.indexed.idx;
}

std::optional<Rgb> RgbOf(const VTermColor& colour) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour) ||
      !VTERM_COLOR_IS_RGB(&colour)) {
    return std::nullopt;
  }
  return Rgb{colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

// Each continuation byte carries six bits, the highest first: U+2500 gives 0xE0 | 2, 0x80 | 0x14
// and 0x80 | 0, that is E2 94 80.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

VtermScreen::VtermScreen(int rows, int columns, EraseColour erase)
    : vt_(vterm_new(rows, columns)), erase_(erase), rows_(rows), columns_(columns) {
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // The callbacks are set before the reset because the reset reports the initial cursor properties
  // through them.
  vterm_screen_set_callbacks(screen_, &VtermCallbacks::kTable, this);
  // Without this libvterm ignores a program's switch to the alternate screen.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

// Frees the screen layer too, which belongs to vt_.
VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::Feed(std::string_view bytes) {
  if (erase_ == EraseColour::kBackground) {
    Write(bytes);
    return;
  }
  // libvterm erases in the current background; a terminal that erases in
  // its default colours is had by setting those around every erase.
  held_ += bytes;
  // Everything before written has gone to libvterm; next is where the scan stands, at the start of
  // a sequence or on plain text.
  std::size_t written = 0;
  std::size_t next = 0;
  while (next < held_.size()) {
    if (held_[next] != '\x1b') {
      ++next;
      continue;
    }
    // A sequence cut off by the end of the input stays in held_ from its Esc on: after "ab\x1b["
    // only "ab" is written, and a following "K" completes the erase.
    if (next + 1 == held_.size()) break;
    if (held_[next + 1] != '[') {
      next += 2;
      continue;
    }
    std::size_t end = next + 2;
    while (end < held_.size() && held_[end] >= 0x20 && held_[end] <= 0x3f) ++end;
    if (end == held_.size()) break;
    if (held_[end] == 'J' || held_[end] == 'K' || held_[end] == 'X') {
      // The text before the erase goes first, since it may change the background that is read
      // next.
      Write(std::string_view(held_).substr(written, next - written));
      // For "\x1b[44m\x1b[K" libvterm gets "\x1b[44m", then "\x1b[49m", "\x1b[K" and
      // "\x1b[48;5;4m", so that text after the erase is still drawn on colour 4.
      const std::string background = BackgroundRendition();
      Write("\x1b[49m");
      Write(std::string_view(held_).substr(next, end + 1 - next));
      Write(background);
      written = end + 1;
    }
    next = end + 1;
  }
  Write(std::string_view(held_).substr(written, next - written));
  held_.erase(0, next);
}

void VtermScreen::Write(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

// The SGR that sets the pen's background as it is now.
std::string VtermScreen::BackgroundRendition() const {
  VTermValue value{};
  vterm_state_get_penattr(vterm_obtain_state(vt_), VTERM_ATTR_BACKGROUND, &value);
  const VTermColor& colour = value.color;
  if (VTERM_COLOR_IS_DEFAULT_BG(&colour)) return "\x1b[49m";
  if (VTERM_COLOR_IS_RGB(&colour)) {
    return "\x1b[48;2;" + std::to_string(colour.rgb.red) + ";" + std::to_string(colour.rgb.green) +
           ";" + std::to_string(colour.rgb.blue) + "m";
  }
  // The 256-colour form also covers indices 0 to 15, so one form serves every indexed colour.
  return "\x1b[48;5;" + std::to_string(colour.indexed.idx) + "m";
}

char32_t VtermScreen::CodePoint(int row, int column) const {
  return CellAt(screen_, row, column).chars[0];
}

std::string VtermScreen::Text(int row, int column) const {
  const VTermScreenCell cell = CellAt(screen_, row, column);
  std::string text;
  // A cell holds a base character and its combining marks; a 0 ends the list unless the array is
  // full.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    AppendUtf8(text, cell.chars[i]);
  }
  return text;
}

std::string VtermScreen::RowText(int row, int first, int last) const {
  if (last == 0) last = columns_;
  std::string text;
  for (int column = first; column <= last; ++column) {
    const std::string cell = Text(row, column);
    // An empty cell counts as a space, so that text after a gap keeps its distance.
    text += cell.empty() ? " " : cell;
  }
  return text;
}

int VtermScreen::ForegroundIndex(int row, int column) const {
  return Index(CellAt(screen_, row, column).fg);
}

int VtermScreen::BackgroundIndex(int row, int column) const {
  return Index(CellAt(screen_, row, column).bg);
}

std::optional<Rgb> VtermScreen::ForegroundRgb(int row, int column) const {
  return RgbOf(CellAt(screen_, row, column).fg);
}

std::optional<Rgb> VtermScreen::BackgroundRgb(int row, int column) const {
  return RgbOf(CellAt(screen_, row, column).bg);
}

bool VtermScreen::Blink(int row, int column) const {
  return CellAt(screen_, row, column).attrs.blink != 0;
}

VtermScreen::CellView VtermScreen::Cell(int row, int column) const {
  // One fetch serves all the fields; a colour is given as an index or as RGB, and as neither when
  // it is the default.
  const VTermScreenCell cell = CellAt(screen_, row, column);
  return {cell.chars[0], Index(cell.fg), Index(cell.bg), RgbOf(cell.fg), RgbOf(cell.bg),
          cell.attrs.blink != 0, cell.attrs.bold != 0, cell.attrs.underline != 0,
          cell.attrs.reverse != 0};
}

int VtermScreen::CursorRow() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position.row + 1;
}

int VtermScreen::CursorColumn() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position.col + 1;
}

std::string VtermScreen::Sends(Key key) {
  vterm_keyboard_key(vt_, key == Key::kUp ? VTERM_KEY_UP : VTERM_KEY_KP_ENTER, VTERM_MOD_NONE);
  return TakeReplies();
}

std::string VtermScreen::TakeReplies() {
  // Replies put back by ClickReport are older than those in libvterm's buffer, so they come first;
  // the exchange also keeps them from being returned twice.
  std::string replies = std::exchange(repliesKept_, {});
  char buffer[256];
  for (std::size_t n; (n = vterm_output_read(vt_, buffer, sizeof buffer)) > 0;) {
    replies.append(buffer, n);
  }
  return replies;
}

std::string VtermScreen::ClickReport(int row, int column) {
  // Pending replies are taken out first, so that the report holds only what the mouse calls
  // produce; they are put back afterwards for the next TakeReplies. The report is empty when the
  // program has not asked for mouse reports.
  std::string replies = TakeReplies();
  vterm_mouse_move(vt_, row - 1, column - 1, VTERM_MOD_NONE);
  vterm_mouse_button(vt_, 1, true, VTERM_MOD_NONE);
  vterm_mouse_button(vt_, 1, false, VTERM_MOD_NONE);
  std::string report = TakeReplies();
  repliesKept_ = std::move(replies);
  return report;
}

}  // namespace testing_support
