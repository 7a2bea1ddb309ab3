#include "sheet/mark_drawing.h"

#include <cmath>

namespace tessarin {
namespace {

constexpr int kArm = 7;  // the pivot cross's arm, in canvas pixels

int OnCanvas(double texture, double zoom) { return static_cast<int>(std::lround(texture * zoom)); }

void DrawGuide(DrawSurface& surface, const TGuide& guide, double zoom) {
  surface.DrawLine(OnCanvas(guide.from.x, zoom), OnCanvas(guide.from.y, zoom), OnCanvas(guide.to.x, zoom),
                   OnCanvas(guide.to.y, zoom));
}

// A cross in black with a white core, so that it shows on dark and light pictures alike.
void DrawPivot(DrawSurface& surface, int x, int y) {
  surface.SetColor(0, 0, 0);
  surface.DrawRect(x - kArm, y - 1, 2 * kArm + 1, 3);
  surface.DrawRect(x - 1, y - kArm, 3, 2 * kArm + 1);
  surface.DrawRect(x - 3, y - 3, 7, 7);
  surface.SetColor(255, 255, 255);
  surface.DrawLine(x - kArm + 1, y, x + kArm - 1, y);
  surface.DrawLine(x, y - kArm + 1, x, y + kArm - 1);
  surface.SetColor(255, 40, 40);
  surface.DrawRect(x - 2, y - 2, 5, 5);
}

}  // namespace

void DrawMarks(DrawSurface& surface, const TRect& entry, const TMarks& marks, double zoom) {
  surface.SetBlend(BlendMode::Alpha);
  surface.SetAlpha(1.0f);
  if (marks.nineSlice) {
    surface.SetColor(255, 0, 200);
    for (const TGuide& guide : BorderGuides(entry, *marks.nineSlice)) DrawGuide(surface, guide, zoom);
  }
  if (marks.pivot) {
    const TPointF at = PivotOnTexture(entry, *marks.pivot);
    DrawPivot(surface, OnCanvas(at.x, zoom), OnCanvas(at.y, zoom));
  }
}

}  // namespace tessarin
