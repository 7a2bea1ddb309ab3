#pragma once

#include <vector>

#include "platform/draw_surface.h"
#include "sheet/rect.h"

namespace tessarin {

// The entries an animation of the entry plays, in order: a root and then its
// frames in frame order (for a frame, the set it belongs to); an entry outside
// any set alone; nothing for null.
std::vector<RectPtr> AnimationFrames(const RectPtr& entry);

// Draws one picture of an animation: the checkerboard over the whole canvas of
// width x height, then the entry's picture (a spacer's colour) centred on it.
void DrawFramePreview(DrawSurface& surface, const TRect& entry, int width, int height);

}  // namespace tessarin
