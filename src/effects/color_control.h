#pragma once

namespace tessarin {

// A colour setting of an effect, 0..255 a component. The desktop application keeps
// the swatch that shows it beside this record and copies the swatch's colour in.
struct TColorControl {
  int r = 0;
  int g = 0;
  int b = 0;

  // Stores the colour.
  void SetRGB(int red, int green, int blue) { r = red, g = green, b = blue; }
};

}  // namespace tessarin
