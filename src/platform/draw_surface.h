#pragma once

#include "platform/image.h"

namespace tessarin {

enum class BlendMode { Alpha, Additive };

// The 2D drawing target that entries draw themselves on. Coordinates are pixels
// relative to the origin; the current colour, alpha and blend mode apply to
// every following operation.
class DrawSurface {
 public:
  virtual ~DrawSurface() = default;
  // Colour components 0..255.
  virtual void SetColor(int r, int g, int b) = 0;
  // Opacity 0..1 of what is drawn next.
  virtual void SetAlpha(float alpha) = 0;
  virtual void SetBlend(BlendMode mode) = 0;
  // Moves the origin of all later drawing to (x, y).
  virtual void SetOrigin(int x, int y) = 0;
  // Filled rectangle of w x h with its top-left corner at (x, y); nothing when w or h is not above 0.
  virtual void DrawRect(int x, int y, int w, int h) = 0;
  // Line from (x1, y1) to (x2, y2), both end points included.
  virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
  // An image with its top-left corner at (x, y), tinted by the current colour.
  virtual void DrawImage(const TImage& image, int x, int y) = 0;
  // The current colour through a coverage mask (an 8-bit alpha pixmap, 255 full)
  // with its top-left corner at (x, y): how text is drawn.
  virtual void DrawCoverage(const TPixmap& coverage, int x, int y) = 0;
};

}  // namespace tessarin
