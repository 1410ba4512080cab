#include "console/line_input.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/failure.h"
#include "console/keys.h"

namespace {

using console::ScreenModel;
using console::TextCursor;

constexpr std::size_t kMaxLineLength = 255;
constexpr std::string_view kRedoFromStart = "Redo from start";
constexpr std::string_view kBreakText = "*Break*";

// The control codes that are typed into the text like any character.
bool IsTypedControl(int code) {
  switch (code) {
    case 1: case 4: case 15: case 16: case 17: case 19:
    case 22: case 23: case 24: case 25: case 26:
      return true;
    default:
      return false;
  }
}

bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// What one key asks of the editor.
enum class Action {
  kType,
  kEnter,
  kBackspace,
  kDelete,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kWordLeft,
  kWordRight,
  kDeleteToEnd,
  kClear,
  kToggleInsert,
  kTab,
  kOverwriteOnly,
  kBreak,
  kBell,
  kIgnore,
};

Action ActionOfExtended(std::uint8_t scan) {
  namespace keys = console::keys;
  switch (scan) {
    case keys::kLeft: return Action::kLeft;
    case keys::kRight: return Action::kRight;
    case keys::kHome: return Action::kHome;
    case keys::kEnd: return Action::kEnd;
    case keys::kCtrlLeft: return Action::kWordLeft;
    case keys::kCtrlRight: return Action::kWordRight;
    case keys::kCtrlEnd: return Action::kDeleteToEnd;
    case keys::kDelete: return Action::kDelete;
    case keys::kInsert: return Action::kToggleInsert;
    default: return keys::IsPlainFunctionKey(scan) ? Action::kIgnore : Action::kBell;
  }
}

Action ActionOfCharacter(int code) {
  if (code >= 32 || IsTypedControl(code)) return Action::kType;
  switch (code) {
    case 2: return Action::kWordLeft;
    case 3: return Action::kBreak;
    case 5: return Action::kDeleteToEnd;
    case 6: return Action::kWordRight;
    case 8: return Action::kBackspace;
    case 9: return Action::kTab;
    case 10: return Action::kOverwriteOnly;
    case 11: return Action::kHome;
    case 13: return Action::kEnter;
    case 14: return Action::kEnd;
    case 18: return Action::kToggleInsert;
    case 21: return Action::kClear;
    case 27: return Action::kClear;
    case 28: return Action::kRight;
    case 29: return Action::kLeft;
    case 0: return Action::kIgnore;
    default: return Action::kBell;  // 7, 12, 20, 30, 31
  }
}

Action ActionOf(const std::string& key) {
  if (const std::optional<std::uint8_t> scan = console::keys::ScanCodeOf(key)) return ActionOfExtended(*scan);
  if (key.size() == 1) return ActionOfCharacter(static_cast<std::uint8_t>(key[0]));
  return Action::kIgnore;
}

// The cleaned answer, or nothing when the text is refused.
std::optional<std::string> Answer(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::string();
  text.remove_prefix(start);

  if (text.front() == '"') {
    text.remove_prefix(1);
    const std::size_t close = text.find('"');
    if (close == std::string_view::npos) return std::string(text);
    if (text.substr(close + 1).find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
    return std::string(text.substr(0, close));
  }

  if (text.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

// One line of typing on the screen. The text runs from the cell where the
// cursor stood at the start, 80 cells to a row; each further row is reached
// by a line end, so the rows follow the scrolling: a line end on row 24 or 25
// moves every row of the text within rows 1-24 up by one.
class LineEditor {
 public:
  explicit LineEditor(ScreenModel& screen) : screen_(screen) {
    if (screen_.CursorColumn() == console::kFullRowColumn) screen_.LineEnd();
    firstColumn_ = screen_.CursorColumn();
    rows_.push_back(screen_.CursorRow());
  }

  // Returns the typed text once Enter is pressed.
  std::string Edit() {
    console::Backend& backend = console::CurrentBackend();
    for (;;) {
      ShowCursor();
      screen_.SetTextCursor(insert_ ? TextCursor::kBlock : TextCursor::kUnderline);
      const std::string key = backend.WaitKey(screen_);
      if (key.empty()) {
        console::FailureReport(screen_, backend, console::kDeviceIoError,
                               console::FailureSite::kReadLine);
      }
      if (Act(ActionOf(key), key)) break;
    }
    screen_.SetTextCursor(TextCursor::kHidden);
    screen_.LineEnd();
    return text_;
  }

 private:
  // Acts on one key; true when it ends the input.
  bool Act(Action action, const std::string& key) {
    switch (action) {
      case Action::kType:
        Type(key[0]);
        break;
      case Action::kEnter:
        // The line is ended from the row the cursor stands on, even inside
        // a longer text.
        insert_ = false;
        return true;
      case Action::kBackspace:
        // At position 0 the character at the edit position goes instead.
        if (position_ > 0) --position_;
        Erase(position_, 1);
        break;
      case Action::kDelete:
        Erase(position_, 1);
        break;
      case Action::kLeft:
        insert_ = false;
        if (position_ > 0) --position_;
        break;
      case Action::kRight:
        insert_ = false;
        if (position_ < text_.size()) {
          ++position_;
        } else {
          Type(' ');
        }
        break;
      case Action::kHome:
        insert_ = false;
        position_ = 0;
        break;
      case Action::kEnd:
        insert_ = false;
        position_ = text_.size();
        break;
      case Action::kWordLeft:
        insert_ = false;
        while (position_ > 0 && !IsWordCharacter(text_[position_ - 1])) --position_;
        while (position_ > 0 && IsWordCharacter(text_[position_ - 1])) --position_;
        break;
      case Action::kWordRight:
        insert_ = false;
        while (position_ < text_.size() && IsWordCharacter(text_[position_])) ++position_;
        while (position_ < text_.size() && !IsWordCharacter(text_[position_])) ++position_;
        break;
      case Action::kDeleteToEnd:
        insert_ = false;
        Erase(position_, text_.size() - position_);
        break;
      case Action::kClear:
        insert_ = false;
        Erase(0, text_.size());
        position_ = 0;
        break;
      case Action::kToggleInsert:
        insert_ = !insert_;
        break;
      case Action::kTab: {
        // Each blank is taken like a typed character: each one refused
        // rings.
        const std::size_t blanks = 8 - position_ % 8;
        for (std::size_t blank = 0; blank < blanks; ++blank) Type(' ');
        break;
      }
      case Action::kOverwriteOnly:
        insert_ = false;
        break;
      case Action::kBreak:
        Break();
      case Action::kBell:
        console::CurrentBackend().Bell();
        break;
      case Action::kIgnore:
        break;
    }
    return false;
  }

  // Takes one character as typed; the bell when the text is full.
  void Type(char c) {
    const bool grows = insert_ || position_ == text_.size();
    if (grows && text_.size() >= kMaxLineLength) {
      console::CurrentBackend().Bell();
      return;
    }
    if (insert_) {
      text_.insert(position_, 1, c);
      Redraw(position_, text_.size());
    } else if (position_ < text_.size()) {
      text_[position_] = c;
      Redraw(position_, position_ + 1);
    } else {
      text_.push_back(c);
      Redraw(position_, position_ + 1);
    }
    ++position_;
  }

  void Erase(std::size_t from, std::size_t count) {
    if (from >= text_.size() || count == 0) return;
    const std::size_t oldSize = text_.size();
    text_.erase(from, count);
    Redraw(from, text_.size());
    for (std::size_t freed = text_.size(); freed < oldSize; ++freed) PutAt(freed, ' ');
  }

  void Redraw(std::size_t from, std::size_t to) {
    for (std::size_t index = from; index < to; ++index) PutAt(index, text_[index]);
  }

  // The edit position's cell; a position that opens a row not yet reached
  // leaves the cursor in the full-row state of the row before.
  void PlaceCursor(std::size_t index) {
    const std::size_t offset = Offset(index);
    const std::size_t row = offset / console::kColumns;
    const int column = static_cast<int>(offset % console::kColumns) + 1;
    if (row < rows_.size()) {
      screen_.MoveCursor(std::max(rows_[row], 1), column);
    } else {
      screen_.MoveCursor(std::max(rows_.back(), 1), console::kFullRowColumn);
    }
  }

  // Before a key is awaited: in the full-row state the line is ended first,
  // and the cell the text cursor then stands on shows a blank.
  void ShowCursor() {
    PlaceCursor(position_);
    if (screen_.CursorColumn() != console::kFullRowColumn) return;
    EnsureRow(rows_.size());
    PutAt(position_, ' ');
    PlaceCursor(position_);
  }

  void EnsureRow(std::size_t row) {
    while (rows_.size() <= row) {
      const int from = rows_.back();
      screen_.MoveCursor(from, 1);
      screen_.LineEnd();
      if (from >= console::kLastScrollingRow) {
        for (int& r : rows_) {
          if (r <= console::kLastScrollingRow) --r;
        }
      }
      rows_.push_back(screen_.CursorRow());
    }
  }

  void PutAt(std::size_t index, char c) {
    const std::size_t offset = Offset(index);
    const std::size_t row = offset / console::kColumns;
    EnsureRow(row);
    if (rows_[row] < 1) return;  // scrolled off the top
    screen_.MoveCursor(rows_[row], static_cast<int>(offset % console::kColumns) + 1);
    screen_.WriteCharacter(static_cast<std::uint8_t>(c));
  }

  std::size_t Offset(std::size_t index) const {
    return static_cast<std::size_t>(firstColumn_ - 1) + index;
  }

  [[noreturn]] void Break() {
    position_ = text_.size();
    console::Backend& backend = console::CurrentBackend();
    backend.DiscardKeys();
    screen_.SetTextCursor(TextCursor::kHidden);
    PlaceCursor(position_);
    screen_.PlainWrite(kBreakText);
    console::ClosingSequence(screen_, backend);
    EndProgram();
  }

  ScreenModel& screen_;
  std::string text_;
  std::size_t position_ = 0;
  bool insert_ = false;
  int firstColumn_ = 1;
  std::vector<int> rows_;  // screen row of each row of the text reached so far
};

}  // namespace

std::string ReadLine() {
  ScreenModel& screen = console::Screen();
  for (;;) {
    LineEditor editor(screen);
    const std::string text = editor.Edit();
    if (std::optional<std::string> answer = Answer(text)) return *answer;
    screen.LineEnd();
    screen.WriteText(kRedoFromStart);
    screen.LineEnd();
  }
}
