/*
 * Wraps an iconv descriptor in a `Converter` that owns it and closes it when destroyed. Each
 * `Convert` call stands alone: no shift state is carried over, and input that was not taken must
 * be passed again.
 */
#include "terminal/os/iconv_converter.h"

#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

namespace terminal::tty {
namespace {

const auto kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kFailed = static_cast<std::size_t>(-1);

class IconvConverter : public Converter {
 public:
  explicit IconvConverter(iconv_t converter) : converter_(converter) {}
  ~IconvConverter() override { iconv_close(converter_); }
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  Result Convert(std::string_view input, std::size_t room) override {
    // Back to the initial shift state, whatever the last call left behind.
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    // A copy, because iconv wants a pointer to non-const input.
    std::string in(input);
    std::vector<char> out(room);
    char* inNext = in.data();
    std::size_t inLeft = in.size();
    char* outNext = out.data();
    std::size_t outLeft = out.size();
    Result result;
    const std::size_t converted = iconv(converter_, &inNext, &inLeft, &outNext, &outLeft);
    if (converted == kFailed) {
      result.stop = errno == EINVAL   ? Result::Stop::kIncomplete
                    : errno == E2BIG ? Result::Stop::kFull
                                     : Result::Stop::kInvalid;
    } else {
      result.substituted = converted;
      // Writes the closing shift sequence of a stateful target. It needs room too, so the stop can
      // be `kFull` with all input taken.
      if (iconv(converter_, nullptr, nullptr, &outNext, &outLeft) == kFailed) {
        result.stop = Result::Stop::kFull;
      }
    }
    // iconv moves both pointers past what it finished, so the counts hold after a failure too.
    result.taken = static_cast<std::size_t>(inNext - in.data());
    result.output.assign(out.data(), static_cast<std::size_t>(outNext - out.data()));
    return result;
  }

 private:
  iconv_t converter_;
};

}  // namespace

std::unique_ptr<Converter> OpenConverter(std::string_view to, std::string_view from) {
  const iconv_t converter = iconv_open(std::string(to).c_str(), std::string(from).c_str());
  if (converter == kNoConverter) return nullptr;
  return std::make_unique<IconvConverter>(converter);
}

}  // namespace terminal::tty
