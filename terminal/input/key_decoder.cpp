#include "terminal/input/key_decoder.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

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

// Whether `event` is the key string `key`.
bool IsKey(const InputEvent& event, std::string_view key) {
  const auto* stroke = std::get_if<KeyStroke>(&event);
  return stroke != nullptr && stroke->key == key;
}

constexpr char kEscape = '\x1b';
// Longer CSI or SS3 sequences are no keys; their remaining bytes are skipped
// as they come instead of being kept.
constexpr std::size_t kLongestSequence = 32;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
bool IsFinal(char c) { return Byte(c) >= 0x40 && Byte(c) <= 0x7E; }
bool IsParameterOrIntermediate(char c) { return Byte(c) >= 0x20 && Byte(c) <= 0x3F; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An SGR mouse report that is no motion.
struct MouseReport {
  MouseClick click;
  bool press;
};

// One token taken from the front of the input.
struct Step {
  Step() = default;
  explicit Step(std::size_t consumed, std::string givenKey = {}) : length(consumed), key(std::move(givenKey)) {}

  std::size_t length = 0;  // 0: the token is unfinished, more bytes are needed
  std::string key;         // empty: the token gives no key
  bool sequence = false;   // a complete CSI or SS3 sequence
  bool opensString = false;
  bool opensOverlongSequence = false;
  std::optional<CursorReport> report;
  bool attributes = false;  // the answer to the device attributes query
  std::optional<MouseReport> mouse;
};

Step Sequence(std::size_t length, std::string key = {}) {
  Step step(length, std::move(key));
  step.sequence = true;
  return step;
}

Step OpensString(std::size_t length) {
  Step step(length);
  step.opensString = true;
  return step;
}

Step OpensOverlongSequence(std::size_t length) {
  Step step(length);
  step.opensOverlongSequence = true;
  return step;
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

std::optional<CursorReport> ParseCursorReport(std::string_view body) {
  if (!body.empty() && body.front() == '?') body.remove_prefix(1);
  Parameters parameters = ParseParameters(body);
  if (!parameters.numeric || parameters.count != 2 || parameters.values[0] < 1 || parameters.values[1] < 1) {
    return std::nullopt;
  }
  return CursorReport{parameters.values[0], parameters.values[1]};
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
  return MouseReport{{button & ~kModifierBits, row, column}, final == 'M'};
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
Step ParseCsi(std::string_view input, std::size_t start, int modifiers, bool expectReport) {
  if (start >= input.size()) return {};
  if (input[start] == '[') {  // Linux console: F1 to F5 as CSI [ A to CSI [ E
    if (start + 1 >= input.size()) return {};
    char final = input[start + 1];
    if (!IsFinal(final)) return Step(start + 1);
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
      Step step = Sequence(at + 1);
      if (!body.empty() && body.front() == '<') {
        step.mouse = SgrMouseReport(body.substr(1), c);
        return step;
      }
      if (expectReport && c == 'R') step.report = ParseCursorReport(body);
      // CSI ? attributes c; no key has that form.
      step.attributes = expectReport && c == 'c' && !body.empty() && body.front() == '?';
      if (!step.report) step.key = CsiKey(body, c, modifiers);
      return step;
    }
    if (!IsParameterOrIntermediate(c)) return Step(at);
    if (at + 1 - start > kLongestSequence) return OpensOverlongSequence(at + 1);
  }
  return {};
}

Step ParseSs3(std::string_view input, std::size_t start, int modifiers) {
  for (std::size_t at = start; at < input.size(); ++at) {
    char c = input[at];
    if (IsDigit(c) || c == ';') {
      if (at + 1 - start > kLongestSequence) return OpensOverlongSequence(at + 1);
      continue;
    }
    std::string_view body = input.substr(start, at - start);
    if (IsFinal(c)) return Sequence(at + 1, Ss3Key(body, c, modifiers));
    // Esc O followed by something no SS3 sequence has: Alt with O.
    if (body.empty()) return Step(start, AltKeyString('O'));
    return Step(at);
  }
  return {};
}

// A character of the terminal's set; one outside the code page types
// nothing.
Step ParseText(std::string_view input, const TextReader& reader) {
  const TextReader::Character character = reader.Read(input);
  Step step(character.length);
  if (character.length != 0 && character.code > 0) step.key = std::string(1, static_cast<char>(character.code));
  return step;
}

Step ParseEscape(std::string_view input, bool expectReport, const TextReader& reader) {
  if (input.size() < 2) return {};
  char next = input[1];
  switch (next) {
    case '[':
      return ParseCsi(input, 2, 0, expectReport);
    case 'O':
      return ParseSs3(input, 2, 0);
    case kEscape: {
      // Esc in front of a sequence is Alt with its key (rxvt); otherwise the
      // first Esc is the Esc key.
      if (input.size() < 3) return {};
      Step inner;
      if (input[2] == '[') inner = ParseCsi(input, 3, kAlt, expectReport);
      if (input[2] == 'O') inner = ParseSs3(input, 3, kAlt);
      if ((input[2] == '[' || input[2] == 'O') && inner.length == 0) return {};
      if (inner.sequence) return inner;
      return Step(1, std::string(1, kEscape));
    }
    case 'P':  // a device control string, or Alt with P once the input is quiet
      if (input.size() < 3) return {};
      return OpensString(2);
    case ']':
    case '^':
    case '_':
      return OpensString(2);
    default:
      break;
  }
  if (Byte(next) >= 0x80) {
    Step character = ParseText(input.substr(1), reader);
    if (character.length == 0) return {};
    return Step(1 + character.length);
  }
  return Step(2, AltKeyString(next));
}

Step ParseToken(std::string_view input, bool expectReport, const TextReader& reader) {
  char c = input[0];
  if (c == kEscape) return ParseEscape(input, expectReport, reader);
  if (c == '\0') return Step(1, console::keys::Extended(console::keys::kCtrl2));
  if (c == '\x7f') return Step(1, "\b");
  if (Byte(c) < 0x80) return Step(1, std::string(1, c));
  return ParseText(input, reader);
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
  Decode();
}

void KeyDecoder::TimePassed(std::chrono::milliseconds quiet) {
  if (quiet < kEscapeTimeout) return;
  bool mouseReportCut = false;
  if (skipping_ == Skipping::kNothing) {
    std::string_view rest = pending_;
    while (rest.size() >= 2 && rest[0] == kEscape && rest[1] == kEscape) {
      events_.emplace_back(KeyStroke{std::string(1, kEscape)});
      rest.remove_prefix(1);
    }
    if (rest == "\x1b") events_.emplace_back(KeyStroke{std::string(1, kEscape)});
    if (rest == "\x1bO" || rest == "\x1bP") events_.emplace_back(KeyStroke{AltKeyString(rest[1])});
    mouseReportCut = rest.starts_with("\x1b[<") &&
                     rest.find_first_not_of("0123456789;", 3) == std::string_view::npos;
  }
  pending_.clear();
  skipping_ = mouseReportCut ? Skipping::kMouseReportRest : Skipping::kNothing;
}

bool KeyDecoder::Pending() const {
  return !pending_.empty() || (skipping_ != Skipping::kNothing && skipping_ != Skipping::kMouseReportRest);
}

bool KeyDecoder::Waiting(std::string_view key, std::size_t first) const {
  if (first >= events_.size()) return false;
  return std::any_of(events_.begin() + static_cast<std::ptrdiff_t>(first), events_.end(),
                     [key](const InputEvent& event) { return IsKey(event, key); });
}

void KeyDecoder::DropClicks(std::size_t first) {
  held_.reset();
  if (first >= events_.size()) return;
  events_.erase(std::remove_if(events_.begin() + static_cast<std::ptrdiff_t>(first), events_.end(),
                               [](const InputEvent& event) { return std::holds_alternative<MouseClick>(event); }),
                events_.end());
}

std::size_t KeyDecoder::Count(std::string_view key, std::size_t first) const {
  if (first >= events_.size()) return 0;
  return static_cast<std::size_t>(
      std::count_if(events_.begin() + static_cast<std::ptrdiff_t>(first), events_.end(),
                    [key](const InputEvent& event) { return IsKey(event, key); }));
}

std::optional<InputEvent> KeyDecoder::NextEvent() {
  if (events_.empty()) return std::nullopt;
  InputEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

void KeyDecoder::PutBack(std::deque<InputEvent> events) {
  events_.insert(events_.begin(), std::make_move_iterator(events.begin()), std::make_move_iterator(events.end()));
}

void KeyDecoder::Decode() {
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
    Step step = ParseToken(rest, expectReport_, reader_);
    if (step.length == 0) break;
    if (!step.key.empty()) events_.emplace_back(KeyStroke{std::move(step.key)});
    if (step.mouse) TakeMouseReport(step.mouse->click, step.mouse->press);
    if (step.report) events_.emplace_back(*step.report);
    if (step.attributes) {
      events_.emplace_back(AttributesReport{});
      expectReport_ = false;
    }
    if (step.opensString) skipping_ = Skipping::kString;
    if (step.opensOverlongSequence) skipping_ = Skipping::kSequence;
    done += step.length;
  }
  pending_.erase(0, done);
}

void KeyDecoder::TakeMouseReport(const MouseClick& report, bool press) {
  constexpr int kWheel = 64;
  if (press && (report.button & kWheel) != 0) {
    events_.emplace_back(report);
  } else if (press) {
    held_ = report;
  } else if (held_ && held_->button == report.button) {
    events_.emplace_back(*held_);
    held_.reset();
  }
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
