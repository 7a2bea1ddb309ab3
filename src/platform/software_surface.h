#pragma once

#include <cstdint>

#include "platform/draw_surface.h"
#include "platform/pixmap.h"

namespace tessarin {

// A DrawSurface that renders into a pixmap, so that drawn pixels can be read back.
// Channels are 8-bit integers and every operation is exact:
// - alpha blending is source-over on straight (not premultiplied) colours;
// - additive blending adds the source colour, weighted by its alpha, to the
//   destination and adds the alphas, each channel clamped at 255;
// - the current colour tints images channel by channel (white leaves them as they are).
class SoftwareSurface final : public DrawSurface {
 public:
  // A surface with a new 32-bit RGBA pixmap of width x height, every pixel transparent black.
  SoftwareSurface(int width, int height);
  // A surface that draws into target; the pixmap handle shares its pixels with the caller's.
  explicit SoftwareSurface(TPixmap target);

  // The pixmap drawn into.
  const TPixmap& Target() const { return target_; }
  // The ARGB pixel at (x, y) of the target, without the origin; the point must lie inside.
  uint32_t Pixel(int x, int y) const { return target_.ReadPixel(x, y); }

  void SetColor(int r, int g, int b) override;
  void SetAlpha(float alpha) override;
  void SetBlend(BlendMode mode) override { blend_ = mode; }
  void SetOrigin(int x, int y) override;
  void DrawRect(int x, int y, int w, int h) override;
  void DrawLine(int x1, int y1, int x2, int y2) override;
  void DrawImage(const TImage& image, int x, int y) override;
  // The current colour with its alpha scaled by each coverage value; pixels of
  // coverage 0 are left as they are.
  void DrawCoverage(const TPixmap& coverage, int x, int y) override;

 private:
  // Blends an ARGB source pixel into the target at (x, y) relative to the origin;
  // points outside the target are left out.
  void Plot(int x, int y, uint32_t argb);
  // The current colour at the current alpha, as one ARGB source pixel.
  uint32_t CurrentSource() const;

  TPixmap target_;
  uint32_t red_ = 255, green_ = 255, blue_ = 255;
  uint32_t alpha_ = 255;  // current alpha scaled to 0..255
  BlendMode blend_ = BlendMode::Alpha;
  int originX_ = 0, originY_ = 0;
};

}  // namespace tessarin
