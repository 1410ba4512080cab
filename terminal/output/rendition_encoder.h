// The parameters of an SGR that set the PC colours at each colour depth.
#pragma once

#include <cstddef>

#include "terminal/output/capabilities.h"
#include "terminal/output/pc_palette.h"
#include "terminal/output/sequences.h"

namespace terminal {

// The parameters of one SGR, separated by semicolons.
template <typename Sink>
class RenditionParameters {
 public:
  explicit RenditionParameters(Sink& out) : out_(out) {}
  void operator()(int value) {
    if (more_) out_ += ';';
    sequences::AppendNumber(out_, value);
    more_ = true;
  }

 private:
  Sink& out_;
  bool more_ = false;
};

enum class ColourLayer { kForeground, kBackground };

// A PC colour (foreground 0-15, background 0-7) as the depth sends it: an
// ANSI colour (the bright foregrounds as 90-97), the nearest entry of the
// 256-colour table, or the VGA colour itself. A terminal without colours
// takes none.
template <typename Sink>
void AppendColourParameters(RenditionParameters<Sink>& parameter, ColourMode depth, ColourLayer layer,
                            int colour) {
  const bool foreground = layer == ColourLayer::kForeground;
  const auto extended = [&] {
    return foreground ? sequences::kRgbForeground : sequences::kRgbBackground;
  };
  switch (depth) {
    case ColourMode::kMonochrome:
      return;
    case ColourMode::kAnsi16:
      if (!foreground) {
        parameter(sequences::kBackground + AnsiIndex(colour));
      } else if (colour < 8) {
        parameter(sequences::kForeground + AnsiIndex(colour));
      } else {
        parameter(sequences::kBrightForeground + AnsiIndex(colour - 8));
      }
      return;
    case ColourMode::k256:
      parameter(extended());
      parameter(sequences::kTableColour);
      parameter(Nearest256Entries()[static_cast<std::size_t>(colour)]);
      return;
    case ColourMode::kTrueColour: {
      const Rgb& rgb = kVgaPalette[static_cast<std::size_t>(colour)];
      parameter(extended());
      parameter(sequences::kRgbColour);
      parameter(rgb.red);
      parameter(rgb.green);
      parameter(rgb.blue);
      return;
    }
  }
}

}  // namespace terminal
