#pragma once

#include "platform/draw_surface.h"
#include "sheet/mark_geometry.h"

namespace tessarin {

// Draws the entry's marks over the canvas at the zoom given (canvas pixels per
// texture pixel): each border guide as a line across the picture, and the
// pivot as a cross with a square at its middle. Lines and the marker keep their
// size on screen whatever the zoom, so that they neither hide the picture when
// zoomed in nor vanish when zoomed out.
void DrawMarks(DrawSurface& surface, const TRect& entry, const TMarks& marks, double zoom);

}  // namespace tessarin
