#pragma once

namespace tessarin {

// The fill colour of an entry: three floats meant to lie in 0..255.
struct TRGB {
  float r = 0;
  float g = 0;
  float b = 0;

  static TRGB Create(float r, float g, float b) { return TRGB{r, g, b}; }
  void Set(float red, float green, float blue) { r = red, g = green, b = blue; }
  void CopyFrom(const TRGB& source) { *this = source; }
};

}  // namespace tessarin
