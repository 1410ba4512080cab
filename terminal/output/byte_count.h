// A sink for the sequence appends that keeps only how many bytes went in, so
// that a choice between encodings is weighed by the encoder itself.
#pragma once

#include <cstddef>
#include <string_view>

namespace terminal {

struct ByteCount {
  std::size_t bytes = 0;

  ByteCount& operator+=(std::string_view text) {
    bytes += text.size();
    return *this;
  }
  ByteCount& operator+=(char) {
    ++bytes;
    return *this;
  }
  // As many bytes as the number's decimal digits, and its sign.
  void AddNumber(int number) {
    long value = number;
    if (value < 0) {
      ++bytes;
      value = -value;
    }
    do {
      ++bytes;
      value /= 10;
    } while (value != 0);
  }
};

// The length of what `encode` appends to the sink it is given.
template <typename Encode>
std::size_t EncodedLength(Encode&& encode) {
  ByteCount count;
  encode(count);
  return count.bytes;
}

}  // namespace terminal
