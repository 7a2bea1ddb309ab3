/*
 * Gives each sheet entry its packing sort keys, its kind, an undo stack of pictures, its drawing
 * on a surface and its hit test. Drawing, framing and hit testing use the covered size, which
 * swaps w and h for a turned entry, and none of them draws or hits an entry that is not packed.
 */
#include "sheet/rect.h"

#include <algorithm>

#include "platform/turned_pixmap.h"

namespace tessarin {
namespace {

// Keys are widened to long long before adding or multiplying so that large sides cannot overflow
// int: a 50000 x 50000 entry has area 2500000000. An unknown mode gives 0.
long long SortKey(const TRect& r, int sortMode) {
  switch (sortMode) {
    case 0: return static_cast<long long>(r.w) * r.h;
    case 1: return std::max(r.w, r.h);
    case 2: return static_cast<long long>(r.w) + r.h;
    default: return 0;
  }
}

}  // namespace

// Not a three-way comparison: equal keys give 0, like a smaller key, and so does any mode outside
// 0..2.
int TRect::Compare(const TRect& other, int sortMode) const {
  if (sortMode < 0 || sortMode > 2) return 0;
  return SortKey(*this, sortMode) > SortKey(other, sortMode) ? 1 : 0;
}

// The checks run in this order so that later kinds override earlier ones: an entry with a picture
// and frames is ANIMROOT, and any entry with a live parent is ANIMFRAME.
int TRect::Status() const {
  int kind = RECT;
  if (img) kind = IMAGE;
  if (!aList.Empty()) kind = ANIMROOT;
  if (Parent()) kind = ANIMFRAME;
  return kind;
}

// Only the shared picture is stacked; w and h are not, and PopUndo takes them back from the
// restored picture.
void TRect::PushUndo() { undo.push_front(img); }

void TRect::PopUndo() {
  if (undo.empty()) return;
  img = undo.front();
  undo.pop_front();
  // A spacer's stacked "picture" is null; it keeps its own size.
  if (img) {
    w = img->Width();
    h = img->Height();
  }
}

void TRect::Draw(DrawSurface& surface) const {
  // New entries sit at -10 (see TSheet::CreateFromImage), so they are skipped here. A turned
  // picture is turned again on every draw.
  if (x <= -1 || y <= -1 || !packed) return;
  if (img) {
    surface.SetColor(255, 255, 255);
    surface.DrawImage(turned ? TImage(Turned(img->Lock(), TTurn::Clockwise)) : *img, x, y);
    return;
  }
  surface.SetColor(static_cast<int>(color.r), static_cast<int>(color.g), static_cast<int>(color.b));
  surface.DrawRect(x, y, CoveredW(), CoveredH());
}

void TRect::DrawSurround(DrawSurface& surface, int d) const {
  if (!packed) return;
  const int across = CoveredW(), down = CoveredH();
  // Top and bottom bars span the corners; left and right bars overlap them. With d = 4 and a 10 x
  // 6 entry at (0, 0), the top bar is 18 x 4 from (-4, -4).
  surface.DrawRect(x - d, y - d, across + 2 * d, d);
  surface.DrawRect(x - d, y + down, across + 2 * d, d);
  surface.DrawRect(x - d, y - d, d, down + 2 * d);
  surface.DrawRect(x + across, y - d, d, down + 2 * d);
}

void TRect::DrawOver(DrawSurface& surface, int black) const {
  // The colour is set even when the entry is not packed and nothing is drawn.
  const int level = black ? 0 : 255;
  surface.SetColor(level, level, level);
  if (!packed) return;
  // right and bottom are the last covered pixels, so the outline lies on the entry's own edge
  // pixels.
  const int right = x + CoveredW() - 1, bottom = y + CoveredH() - 1;
  surface.DrawLine(x, y, right, y);
  surface.DrawLine(right, y, right, bottom);
  surface.DrawLine(right, bottom, x, bottom);
  surface.DrawLine(x, bottom, x, y);
}

int TRect::IsOver(int mx, int my) const {
  // The left and top tests are strict: for an entry at x = 10 that is 5 wide, only mx from 11 to
  // 14 hits.
  return packed && x < mx && y < my && mx < x + CoveredW() && my < y + CoveredH() ? 1 : 0;
}

TRect& TRect::CopyFrom(const TRect& src) {
  file = src.file;
  img = src.img;
  lastMod = src.lastMod;
  name = src.name;
  w = src.w;
  h = src.h;
  x = src.x;
  y = src.y;
  color.CopyFrom(src.color);
  pivot = src.pivot;
  nineSlice = src.nineSlice;
  glyph = src.glyph;
  return *this;
}

}  // namespace tessarin
