#pragma once

#include "platform/draw_surface.h"
#include "sheet/rect.h"

namespace tessarin {

// The box of an entry's picture that trimming keeps, in picture pixels.
struct TTrimBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const TTrimBox&) const = default;
};

// The box that trimming keeps of the entry's picture, as the export trims it.
TTrimBox TrimBoxOf(const TRect& entry);

// Room on each side of the picture in the preview, where the outline goes.
inline constexpr int kTrimPreviewMargin = 1;

// Draws the entry's picture (a spacer's colour) at (kTrimPreviewMargin,
// kTrimPreviewMargin) and outlines the box that trimming keeps just outside
// it, so that no pixel of the kept picture is hidden. The preview takes the
// picture's size plus twice the margin.
void DrawTrimPreview(DrawSurface& surface, const TRect& entry);

}  // namespace tessarin
