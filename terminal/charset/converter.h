// Converting text from one character set to another.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace terminal {

class Converter {
 public:
  virtual ~Converter() = default;

  struct Result {
    enum class Stop {
      kDone,        // all of the input, with the shift back to the initial state
      kIncomplete,  // the input ends inside a character
      kInvalid,     // a byte that starts no character of the set
      kFull,        // no room for the next character
    };
    Stop stop = Stop::kDone;
    std::size_t taken = 0;  // the input bytes converted
    std::string output;
    // Characters the target set lacks, given as a substitute.
    std::size_t substituted = 0;
  };

  // Converts the start of `input` into at most `room` bytes, from the
  // initial shift state.
  virtual Result Convert(std::string_view input, std::size_t room) = 0;
};

// Opens a converter to the set `to` from the set `from`; none when no such
// conversion is known.
using ConverterOpener =
    std::function<std::unique_ptr<Converter>(std::string_view to, std::string_view from)>;

}  // namespace terminal
