// How terminals name the PC's keys in the sequences they send.
#pragma once

#include <optional>

#include "console/keys.h"

namespace terminal {

// The key a final character names in CSI 1;m X and SS3 X.
std::optional<console::keys::Key> KeyForFinal(char final);

// The key a number names in CSI n ~, with the modifiers it implies (rxvt and
// the Linux console send Shift with F3 to F10 as keys of their own).
struct NumberedKey {
  console::keys::Key key;
  int modifiers;
};
std::optional<NumberedKey> KeyForNumber(int number);

// The character the numeric keypad sends as SS3 X in application mode.
std::optional<char> KeypadCharacter(char final);

}  // namespace terminal
