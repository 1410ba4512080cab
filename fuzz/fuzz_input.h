// Reads a fuzzer input front to back as small numbers and byte strings;
// past its end every read gives zeros, so any input is a whole program.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // A whole number from `low` to `high`, from one byte.
  int InRange(int low, int high) { return low + Byte() % (high - low + 1); }
  // Up to `length` bytes, fewer at the end of the input.
  std::string Bytes(std::size_t length) {
    const std::size_t taken = at_ < size_ ? std::min(length, size_ - at_) : 0;
    std::string bytes(reinterpret_cast<const char*>(data_ + at_), taken);
    at_ += taken;
    return bytes;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace fuzzing
