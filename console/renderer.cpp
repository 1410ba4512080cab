// Placeholder: to be written.
#include "console/renderer.h"

namespace console {
Renderer::Renderer(ColourMode mode) : mode_(mode) {}
// Empty for every screen, the same result as when nothing differs.
std::string Renderer::Frame(const ScreenModel&) { return {}; }
void Renderer::Invalidate() {}
std::string Renderer::Restore(const ScreenModel&) const { return {}; }
std::string_view Cp437Glyph(std::uint8_t) { return {}; }
// The absent value for every character.
int Cp437Code(char32_t) { return -1; }
}  // namespace console
