#include "sheet/canvas_drawing.h"

#include <algorithm>

namespace tessarin {
namespace {

constexpr int kSquare = 16;
constexpr int kPeriod = 2 * kSquare;

// The first step of start + k * kPeriod (k >= 0) that is not left of from - kPeriod,
// so that loops over a region skip the squares that lie wholly before it.
int FirstStepNear(int start, int from) {
  if (from - kPeriod <= start) return start;
  return start + (from - kPeriod - start) / kPeriod * kPeriod;
}

}  // namespace

void DrawCheckerboard(DrawSurface& surface, const TCanvasLook& look, const TCanvasRegion& region) {
  surface.SetColor(225, 225, 245);
  surface.DrawRect(region.x, region.y, region.w, region.h);
  surface.SetColor(180, 180, 205);
  // C++'s % truncates toward zero, so the offset has the sign of the canvas position.
  const int startX = look.canvasX % kPeriod - kPeriod, startY = look.canvasY % kPeriod - kPeriod;
  const int lastX = std::min(look.width, region.x + region.w), lastY = std::min(look.height, region.y + region.h);
  for (int x = FirstStepNear(startX, region.x); x <= lastX; x += kPeriod) {
    for (int y = FirstStepNear(startY, region.y); y <= lastY; y += kPeriod) {
      surface.DrawRect(x, y, kSquare, kSquare);
      surface.DrawRect(x + kSquare, y + kSquare, kSquare, kSquare);
    }
  }
}

void DrawCanvas(DrawSurface& surface, const TSheet& sheet, const TCanvasLook& look, const TCanvasRegion& region) {
  surface.SetBlend(BlendMode::Alpha);
  surface.SetAlpha(1.0f);
  if (look.transparent) {
    DrawCheckerboard(surface, look, region);
  } else {
    surface.SetColor(50, 100, 250);
    surface.DrawRect(region.x, region.y, region.w, region.h);
  }
  sheet.DrawAll(surface);
}

}  // namespace tessarin
