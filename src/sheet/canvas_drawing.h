#pragma once

#include "platform/draw_surface.h"
#include "sheet/sheet.h"

namespace tessarin {

// What the texture canvas shows and where it lies.
struct TCanvasLook {
  int canvasX = 0;  // the canvas's place in its panel: 0 or negative when scrolled
  int canvasY = 0;
  int width = 0;    // the canvas (texture) size
  int height = 0;
  bool transparent = true;  // checkerboard; otherwise the plain background
};

// The part of the canvas that is drawn, in canvas pixels.
struct TCanvasRegion {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Paints the region with the checkerboard that stands for transparency, its
// squares anchored to the canvas's place.
void DrawCheckerboard(DrawSurface& surface, const TCanvasLook& look, const TCanvasRegion& region);

// Draws the canvas as the texture view shows it: the checkerboard (anchored to
// the canvas's place, so that it stays put on screen while scrolling) or the
// plain background, then the whole sheet. Only the background of region is
// painted; entries outside it are left to the surface to clip.
void DrawCanvas(DrawSurface& surface, const TSheet& sheet, const TCanvasLook& look, const TCanvasRegion& region);

}  // namespace tessarin
