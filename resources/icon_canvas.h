// One square icon being painted, held as premultiplied floating-point RGBA.
#pragma once

#include <vector>

#include "palette.h"
#include "platform/pixmap.h"
#include "shapes.h"

namespace icons {

class Icon {
 public:
  explicit Icon(int side) : side_(side), pixels_(static_cast<size_t>(side) * side * 4, 0.0f) {}

  int Side() const { return side_; }

  // Fills the shape with the tone's colour and gives it an outline `edgeWidth`
  // pixels wide in the tone's edge colour.
  void Draw(const Shape& shape, const Tone& tone, float edgeWidth = 1.0f) {
    Paint(shape, tone.fill, tone.edge, edgeWidth);
  }

  // Fills the shape with one colour, no outline.
  void Fill(const Shape& shape, Colour colour) { Paint(shape, colour, colour, 0.0f); }

  // Wipes out whatever lies within `gap` pixels of the shape, so a badge drawn
  // into it afterwards stays apart from the symbol under it.
  void Clear(const Shape& shape, float gap);

  // Copies the icon into `target` with its left edge at column `left`; pixels
  // the icon leaves fully transparent are not written.
  void CopyTo(tessarin::TPixmap& target, int left) const;

 private:
  // Composites the shape over the icon: samples deeper inside than `edgeWidth`
  // take `fill`, the rest of the inside takes `edge`.
  void Paint(const Shape& shape, Colour fill, Colour edge, float edgeWidth);

  float* At(int x, int y) { return &pixels_[(static_cast<size_t>(y) * side_ + x) * 4]; }
  const float* At(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * side_ + x) * 4]; }

  int side_;
  std::vector<float> pixels_;  // premultiplied; colour 0..255, alpha 0..1
};

}  // namespace icons
