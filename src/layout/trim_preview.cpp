/*
 * Gets the box that trimming keeps from the same picture preparation the export uses, then draws
 * the picture or a spacer's flat colour inset by the margin, outlining that box.
 */
#include "layout/trim_preview.h"

#include "layout/prepared_picture.h"

namespace tessarin {

TTrimBox TrimBoxOf(const TRect& entry) {
  const TPreparedPicture kept = PreparePicture(entry, 1.0, TTrimRule{.trim = true});
  return {kept.offsetX, kept.offsetY, kept.w, kept.h};
}

void DrawTrimPreview(DrawSurface& surface, const TRect& entry) {
  constexpr int m = kTrimPreviewMargin;
  surface.SetBlend(BlendMode::Alpha);
  surface.SetAlpha(1.0f);
  // A spacer has no picture, so it is drawn as a filled rectangle of its colour and gets no
  // outline.
  if (!entry.img) {
    surface.SetColor(static_cast<int>(entry.color.r), static_cast<int>(entry.color.g), static_cast<int>(entry.color.b));
    surface.DrawRect(m, m, entry.w, entry.h);
    return;
  }
  surface.SetColor(255, 255, 255);
  surface.DrawImage(*entry.img, m, m);
  const TTrimBox box = TrimBoxOf(entry);
  // The outline runs through the pixels just outside the box.
  const int left = m - 1 + box.x, top = m - 1 + box.y, right = m + box.x + box.w, bottom = m + box.y + box.h;
  // With margin 1 and a box at (2, 3) of 4 x 5, the kept pixels sit in preview columns 3 to 6 and
  // rows 4 to 8, and the outline runs along columns 2 and 7 and rows 3 and 9.
  surface.SetColor(255, 0, 200);
  surface.DrawLine(left, top, right, top);
  surface.DrawLine(left, bottom, right, bottom);
  surface.DrawLine(left, top, left, bottom);
  surface.DrawLine(right, top, right, bottom);
}

}  // namespace tessarin
