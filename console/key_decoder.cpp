// Placeholder: to be written.
#include "console/key_decoder.h"

namespace console {
// The bytes are dropped, so feeding leaves nothing pending.
void KeyDecoder::Feed(std::string_view) {}
void KeyDecoder::TimePassed(std::chrono::milliseconds) {}
bool KeyDecoder::Pending() const { return false; }
// Nothing, whatever was fed; a loop reading until no key comes stops at once.
std::optional<std::string> KeyDecoder::NextKey() { return std::nullopt; }
std::optional<std::pair<int, int>> KeyDecoder::TakeCursorReport() { return std::nullopt; }
void KeyDecoder::Decode() {}
}  // namespace console
