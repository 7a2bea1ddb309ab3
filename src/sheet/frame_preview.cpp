/*
 * Collects an animation's entries from any of its members and draws one entry centred over a
 * checkerboard.
 */
#include "sheet/frame_preview.h"

#include "sheet/canvas_drawing.h"

namespace tessarin {

std::vector<RectPtr> AnimationFrames(const RectPtr& entry) {
  if (!entry) return {};
  // A frame's root is its parent; a root, or an entry outside any set, is its own root.
  const RectPtr root = entry->Parent() ? entry->Parent() : entry;
  std::vector<RectPtr> frames{root};
  frames.insert(frames.end(), root->aList.begin(), root->aList.end());
  return frames;
}

void DrawFramePreview(DrawSurface& surface, const TRect& entry, int width, int height) {
  surface.SetBlend(BlendMode::Alpha);
  surface.SetAlpha(1.0f);
  DrawCheckerboard(surface, {0, 0, width, height, true}, {0, 0, width, height});
  // Each half is truncated on its own: a width of 10 and a w of 3 give x = 5 - 1 = 4, where the
  // exact centre is 3.5.
  const int x = width / 2 - entry.w / 2, y = height / 2 - entry.h / 2;
  if (entry.img) {
    surface.SetColor(255, 255, 255);
    surface.DrawImage(*entry.img, x, y);
    return;
  }
  surface.SetColor(static_cast<int>(entry.color.r), static_cast<int>(entry.color.g), static_cast<int>(entry.color.b));
  surface.DrawRect(x, y, entry.w, entry.h);
}

}  // namespace tessarin
