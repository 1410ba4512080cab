#include "terminal/input/key_decoder.h"

#include <array>
#include <utility>
#include <variant>

#include "console/keys.h"
#include "terminal/input/key_table.h"

namespace terminal {
namespace {

using console::keys::AltKeyString;
using console::keys::Key;
using console::keys::KeyString;
using console::keys::kAlt;
using console::keys::kCtrl;
using console::keys::kShift;

constexpr char kEscape = '\x1b';
// Longer CSI or SS3 sequences are no keys; their remaining bytes are skipped
// as they come instead of being kept.
constexpr std::size_t kLongestSequence = 32;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
bool IsFinal(char c) { return Byte(c) >= 0x40 && Byte(c) <= 0x7E; }
bool IsParameterOrIntermediate(char c) { return Byte(c) >= 0x20 && Byte(c) <= 0x3F; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The start of bytes consumed as they come, without being kept: a string
// (OSC, DCS, ...) up to its end, or the rest of a sequence too long for a
// key.
struct OpensString {};
struct OpensOverlongSequence {};

// What a token means: nothing (its bytes are swallowed), a key string (none
// when empty), a mouse report, an answer to a query, or the start of bytes
// to skip.
using Meaning = std::variant<std::monostate, std::string, MouseReport, CursorReport, AttributesReport, OpensString,
                             OpensOverlongSequence>;

template <typename... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// One token taken from the front of the input.
struct Token {
  std::size_t length = 0;  // 0: the token is unfinished, more bytes are needed
  Meaning meaning = std::monostate{};
  bool sequence = false;  // a complete CSI or SS3 sequence
};

template <typename What = std::monostate>
Token Sequence(std::size_t length, What what = {}) {
  return Token{length, Meaning(std::move(what)), true};
}

// Numeric parameters: fields of digits separated by ';'. An empty field is -1.
struct Parameters {
  bool numeric = true;
  std::size_t count = 0;
  std::array<int, 3> values{};
};

Parameters ParseParameters(std::string_view body) {
  Parameters parameters;
  if (body.empty()) return parameters;
  parameters.count = 1;
  parameters.values[0] = -1;
  for (char c : body) {
    if (c == ';') {
      if (parameters.count == parameters.values.size()) {
        parameters.numeric = false;
        return parameters;
      }
      parameters.values[parameters.count++] = -1;
      continue;
    }
    int& value = parameters.values[parameters.count - 1];
    if (!IsDigit(c) || value > 999) {
      parameters.numeric = false;
      return parameters;
    }
    value = (value < 0 ? 0 : value) * 10 + (c - '0');
  }
  return parameters;
}

// Modifier bits from the parameter m = 1 + bits; -1 (absent) means none.
// Terminals number Shift, Alt and Ctrl as console::keys does; Meta counts as
// Alt.
std::optional<int> ModifierBits(int field) {
  if (field < 0) return 0;
  if (field < 1 || field > 16) return std::nullopt;
  int bits = field - 1;
  return (bits & (kShift | kAlt | kCtrl)) | ((bits & 8) != 0 ? kAlt : 0);
}

// The modifier field of "1;m" (or of nothing): the first field must be 1.
std::optional<int> ModifiersAfterOne(const Parameters& parameters) {
  if (parameters.count == 0) return 0;
  if (parameters.count > 2 || (parameters.values[0] != 1 && parameters.values[0] != -1)) return std::nullopt;
  return ModifierBits(parameters.count == 2 ? parameters.values[1] : -1);
}

int SuffixModifiers(char final) {
  switch (final) {
    case '$': return kShift;
    case '^': return kCtrl;
    case '@': return kCtrl | kShift;
    default: return 0;
  }
}

std::string NamedKeyString(std::optional<Key> key, std::optional<int> modifiers, int extra) {
  if (!key || !modifiers) return {};
  return KeyString(*key, *modifiers | extra);
}

// CSI [?] row ; column R, with `key` what the same bytes are as a key.
std::optional<CursorReport> ParseCursorReport(std::string_view body, std::string key) {
  if (!body.empty() && body.front() == '?') body.remove_prefix(1);
  Parameters parameters = ParseParameters(body);
  if (!parameters.numeric || parameters.count != 2 || parameters.values[0] < 1 || parameters.values[1] < 1) {
    return std::nullopt;
  }
  return CursorReport{parameters.values[0], parameters.values[1], std::move(key)};
}

// SGR mouse report: CSI < button ; column ; row, then M for a press or m for
// a release. The button code has bit 32 for motion; 4, 8 and 16 are Shift,
// Alt and Ctrl.
std::optional<MouseReport> SgrMouseReport(std::string_view body, char final) {
  constexpr int kMotion = 32;
  constexpr int kModifierBits = 4 | 8 | 16;
  const Parameters parameters = ParseParameters(body);
  if (!parameters.numeric || parameters.count != 3) return std::nullopt;
  const int button = parameters.values[0];
  const int column = parameters.values[1];
  const int row = parameters.values[2];
  if (button < 0 || (button & kMotion) != 0 || column < 1 || row < 1) return std::nullopt;
  return MouseReport{button & ~kModifierBits, row, column, final == 'M'};
}

// The click a report's button makes on its cell; nothing for a button that
// clicks nothing.
std::optional<console::Click> ClickOf(const MouseReport& report) {
  using console::ClickButton;
  ClickButton button;
  switch (report.button) {
    case 0: button = ClickButton::kLeft; break;
    case 1: button = ClickButton::kMiddle; break;
    case 2: button = ClickButton::kRight; break;
    case 64: button = ClickButton::kWheelUp; break;
    case 65: button = ClickButton::kWheelDown; break;
    default: return std::nullopt;
  }
  return console::Click{report.row, report.column, button};
}

std::string CsiKey(std::string_view body, char final, int modifiers) {
  Parameters parameters = ParseParameters(body);
  if (!parameters.numeric) return {};
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    if (parameters.count == 0 || parameters.count > 2) return {};
    std::optional<NumberedKey> numbered = KeyForNumber(parameters.values[0]);
    if (!numbered) return {};
    return NamedKeyString(numbered->key, ModifierBits(parameters.count == 2 ? parameters.values[1] : -1),
                          modifiers | numbered->modifiers | SuffixModifiers(final));
  }
  if (final >= 'a' && final <= 'd') {  // rxvt: Shift with an arrow
    if (parameters.count != 0) return {};
    return NamedKeyString(KeyForFinal(static_cast<char>(final - 'a' + 'A')), 0, modifiers | kShift);
  }
  return NamedKeyString(KeyForFinal(final), ModifiersAfterOne(parameters), modifiers);
}

std::string Ss3Key(std::string_view body, char final, int modifiers) {
  Parameters parameters = ParseParameters(body);
  if (!parameters.numeric) return {};
  // Konsole puts the modifier alone in front of the final: SS3 m P.
  std::optional<int> parameterModifiers =
      parameters.count == 1 ? ModifierBits(parameters.values[0]) : ModifiersAfterOne(parameters);
  if (!parameterModifiers) return {};
  modifiers |= *parameterModifiers;
  if (final >= 'a' && final <= 'd') {  // rxvt: Ctrl with an arrow
    return NamedKeyString(KeyForFinal(static_cast<char>(final - 'a' + 'A')), 0, modifiers | kCtrl);
  }
  if (std::optional<char> character = KeypadCharacter(final)) {
    if ((modifiers & (kAlt | kCtrl)) != 0) return {};
    return std::string(1, *character);
  }
  if (final == 'Z') return {};
  return NamedKeyString(KeyForFinal(final), 0, modifiers);
}

// CSI sequence whose body starts at `start`; `modifiers` come from an Esc in
// front of it (Alt).
Token ParseCsi(std::string_view input, std::size_t start, int modifiers) {
  if (start >= input.size()) return {};
  if (input[start] == '[') {  // Linux console: F1 to F5 as CSI [ A to CSI [ E
    if (start + 1 >= input.size()) return {};
    char final = input[start + 1];
    if (!IsFinal(final)) return Token{start + 1};
    std::string key;
    if (final >= 'A' && final <= 'E') {
      key = KeyString(static_cast<Key>(static_cast<int>(Key::kF1) + (final - 'A')), modifiers);
    }
    return Sequence(start + 2, key);
  }
  if (input[start] == 'M') {  // an X10 mouse report: three raw bytes follow
    if (start + 4 > input.size()) return {};
    return Sequence(start + 4);
  }
  for (std::size_t at = start; at < input.size(); ++at) {
    char c = input[at];
    std::string_view body = input.substr(start, at - start);
    // rxvt ends Shift forms of the CSI n ~ keys with '$' instead.
    bool rxvtShift = c == '$' && !body.empty() && body.find_first_not_of("0123456789") == std::string_view::npos;
    if (IsFinal(c) || rxvtShift) {
      if (!body.empty() && body.front() == '<') {
        if (auto report = SgrMouseReport(body.substr(1), c)) return Sequence(at + 1, *report);
        return Sequence(at + 1);
      }
      // CSI ? attributes c; no key has that form.
      if (c == 'c' && !body.empty() && body.front() == '?') return Sequence(at + 1, AttributesReport{});
      std::string key = CsiKey(body, c, modifiers);
      if (c == 'R') {
        if (auto report = ParseCursorReport(body, key)) return Sequence(at + 1, std::move(*report));
      }
      return Sequence(at + 1, std::move(key));
    }
    if (!IsParameterOrIntermediate(c)) return Token{at};
    if (at + 1 - start > kLongestSequence) return Token{at + 1, OpensOverlongSequence{}};
  }
  return {};
}

Token ParseSs3(std::string_view input, std::size_t start, int modifiers) {
  for (std::size_t at = start; at < input.size(); ++at) {
    char c = input[at];
    if (IsDigit(c) || c == ';') {
      if (at + 1 - start > kLongestSequence) return Token{at + 1, OpensOverlongSequence{}};
      continue;
    }
    std::string_view body = input.substr(start, at - start);
    if (IsFinal(c)) return Sequence(at + 1, Ss3Key(body, c, modifiers));
    // Esc O followed by something no SS3 sequence has: Alt with O.
    if (body.empty()) return Token{start, AltKeyString('O')};
    return Token{at};
  }
  return {};
}

// A character of the terminal's set; one outside the code page types
// nothing.
Token ParseText(std::string_view input, const TextReader& reader) {
  const TextReader::Character character = reader.Read(input);
  if (character.length == 0 || character.code <= 0) return Token{character.length};
  return Token{character.length, std::string(1, static_cast<char>(character.code))};
}

Token ParseEscape(std::string_view input, const TextReader& reader) {
  if (input.size() < 2) return {};
  char next = input[1];
  switch (next) {
    case '[':
      return ParseCsi(input, 2, 0);
    case 'O':
      return ParseSs3(input, 2, 0);
    case kEscape: {
      // Esc in front of a sequence is Alt with its key (rxvt); otherwise the
      // first Esc is the Esc key.
      if (input.size() < 3) return {};
      Token inner;
      if (input[2] == '[') inner = ParseCsi(input, 3, kAlt);
      if (input[2] == 'O') inner = ParseSs3(input, 3, kAlt);
      if ((input[2] == '[' || input[2] == 'O') && inner.length == 0) return {};
      if (inner.sequence) return inner;
      return Token{1, std::string(1, kEscape)};
    }
    case 'P':  // a device control string, or Alt with P once the input is quiet
      if (input.size() < 3) return {};
      return Token{2, OpensString{}};
    case ']':
    case '^':
    case '_':
      return Token{2, OpensString{}};
    default:
      break;
  }
  if (Byte(next) >= 0x80) {
    const Token character = ParseText(input.substr(1), reader);
    if (character.length == 0) return {};
    return Token{1 + character.length};
  }
  return Token{2, AltKeyString(next)};
}

Token ParseToken(std::string_view input, const TextReader& reader) {
  char c = input[0];
  if (c == kEscape) return ParseEscape(input, reader);
  if (c == '\0') return Token{1, console::keys::Extended(console::keys::kCtrl2)};
  if (c == '\x7f') return Token{1, std::string("\b")};
  if (Byte(c) < 0x80) return Token{1, std::string(1, c)};
  return ParseText(input, reader);
}

}  // namespace

std::vector<InputEvent> KeyDecoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
  std::vector<InputEvent> events;
  Decode(events);
  return events;
}

std::vector<InputEvent> KeyDecoder::TimePassed(std::chrono::milliseconds quiet) {
  std::vector<InputEvent> events;
  if (quiet < kEscapeTimeout) return events;
  bool mouseReportCut = false;
  if (skipping_ == Skipping::kNothing) {
    std::string_view rest = pending_;
    while (rest.size() >= 2 && rest[0] == kEscape && rest[1] == kEscape) {
      events.emplace_back(std::string(1, kEscape));
      rest.remove_prefix(1);
    }
    if (rest == "\x1b") events.emplace_back(std::string(1, kEscape));
    if (rest == "\x1bO" || rest == "\x1bP") events.emplace_back(AltKeyString(rest[1]));
    mouseReportCut = rest.starts_with("\x1b[<") &&
                     rest.find_first_not_of("0123456789;", 3) == std::string_view::npos;
  }
  pending_.clear();
  skipping_ = mouseReportCut ? Skipping::kMouseReportRest : Skipping::kNothing;
  return events;
}

bool KeyDecoder::Pending() const {
  return !pending_.empty() || (skipping_ != Skipping::kNothing && skipping_ != Skipping::kMouseReportRest);
}

void KeyDecoder::Decode(std::vector<InputEvent>& events) {
  std::string_view input = pending_;
  std::size_t done = 0;
  while (done < input.size()) {
    std::string_view rest = input.substr(done);
    if (skipping_ != Skipping::kNothing) {
      Skipping before = skipping_;
      switch (before) {
        case Skipping::kString: done += SkipString(rest); break;
        case Skipping::kSequence: done += SkipSequence(rest); break;
        default: done += SkipMouseReportRest(rest); break;
      }
      if (skipping_ == before) break;
      continue;
    }
    Token token = ParseToken(rest, reader_);
    if (token.length == 0) break;
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&events](std::string& key) {
                     if (!key.empty()) events.emplace_back(std::move(key));
                   },
                   [&events](CursorReport& report) { events.emplace_back(std::move(report)); },
                   [&events](AttributesReport& report) { events.emplace_back(report); },
                   [&events, this](const MouseReport& report) {
                     if (std::optional<console::Click> click = TakeMouseReport(report)) events.emplace_back(*click);
                   },
                   [this](OpensString) { skipping_ = Skipping::kString; },
                   [this](OpensOverlongSequence) { skipping_ = Skipping::kSequence; },
               },
               token.meaning);
    done += token.length;
  }
  pending_.erase(0, done);
}

std::optional<console::Click> KeyDecoder::TakeMouseReport(const MouseReport& report) {
  constexpr int kWheel = 64;
  if (report.press && (report.button & kWheel) != 0) return ClickOf(report);
  if (report.press) {
    held_ = report;
    return std::nullopt;
  }
  if (!held_ || held_->button != report.button) return std::nullopt;
  const MouseReport pressed = *held_;
  held_.reset();
  return ClickOf(pressed);
}

// A string ends with BEL or ST (Esc \); any other Esc ends it too and starts
// the next token.
std::size_t KeyDecoder::SkipString(std::string_view input) {
  for (std::size_t at = 0; at < input.size(); ++at) {
    if (input[at] == '\a') {
      skipping_ = Skipping::kNothing;
      return at + 1;
    }
    if (input[at] == kEscape) {
      if (at + 1 == input.size()) return at;
      skipping_ = Skipping::kNothing;
      return input[at + 1] == '\\' ? at + 2 : at;
    }
  }
  return input.size();
}

// The parameters and the final M or m; anything else is no part of it.
std::size_t KeyDecoder::SkipMouseReportRest(std::string_view input) {
  for (std::size_t at = 0; at < input.size(); ++at) {
    if (!IsDigit(input[at]) && input[at] != ';') {
      skipping_ = Skipping::kNothing;
      return input[at] == 'M' || input[at] == 'm' ? at + 1 : at;
    }
  }
  return input.size();
}

std::size_t KeyDecoder::SkipSequence(std::string_view input) {
  for (std::size_t at = 0; at < input.size(); ++at) {
    if (!IsParameterOrIntermediate(input[at])) {
      skipping_ = Skipping::kNothing;
      return IsFinal(input[at]) ? at + 1 : at;
    }
  }
  return input.size();
}

}  // namespace terminal
