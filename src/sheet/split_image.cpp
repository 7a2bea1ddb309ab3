#include "sheet/split_image.h"

#include <algorithm>
#include <utility>

namespace tessarin {
namespace {

// Hatch lines run every 3 pixels; the first is always drawn.
constexpr int kHatchStep = 3;

bool Divides(int cell, int extent) { return cell >= 1 && extent % cell == 0; }

// The lines across one axis of the canvas: line(at) at every multiple of cell
// up to and including the first one not below extent. When extent is not a
// multiple of cell, hatch(edge, off) marks the incomplete last cell from its
// edge, for off = 3, 6, ... while off is not above reach.
template <typename Line, typename Hatch>
void DrawAxis(int cell, int extent, int reach, Line line, Hatch hatch) {
  if (cell < 1) return;
  int last = 0;
  do {
    last += cell;
    line(last);
  } while (last < extent);
  if (Divides(cell, extent)) return;
  int off = kHatchStep;
  do {
    hatch(last - cell, off);
    off += kHatchStep;
  } while (off <= reach);
}

}  // namespace

int64_t SplitCellCount(const TRect& entry, int cellWidth, int cellHeight) {
  if (!entry.img || cellWidth < 1 || cellHeight < 1) return 0;
  return int64_t{entry.img->Width() / cellWidth} * (entry.img->Height() / cellHeight);
}

std::optional<std::string> SplitLimitRefusal(const TSheet& sheet, const TRect& entry, int cellWidth, int cellHeight) {
  const int64_t cells = SplitCellCount(entry, cellWidth, cellHeight);
  if (cells <= kMaxEntries - sheet.rectList.Count()) return std::nullopt;
  return "Splitting " + entry.name + " into " + std::to_string(cellWidth) + "x" + std::to_string(cellHeight) +
         " cells would make " + std::to_string(cells) + " cells; a sheet holds at most " +
         std::to_string(kMaxEntries) + " entries.";
}

RectPtr SplitImage(TSheet& sheet, const RectPtr& entry, int cellWidth, int cellHeight) {
  if (!entry || !entry->img || cellWidth < 1 || cellHeight < 1) return nullptr;
  if (SplitLimitRefusal(sheet, *entry, cellWidth, cellHeight)) return nullptr;
  const TPixmap& source = entry->img->Lock();
  const int cols = source.Width() / cellWidth, rows = source.Height() / cellHeight;
  RectPtr root;
  for (int i = 0; i < cols * rows; ++i) {
    // Clone: the region view shares the source's pixels, a cell must own its own.
    TPixmap cell = source.Window((i % cols) * cellWidth, (i / cols) * cellHeight, cellWidth, cellHeight).Clone();
    RectPtr made = sheet.CreateFromImage(TImage::FromPixmap(std::move(cell)), entry->name, 0);
    if (root) TSheet::LinkFrame(root, made);
    else root = made;
  }
  return root;
}

void DrawSplitPreview(DrawSurface& surface, const TImage& picture, int cellWidth, int cellHeight) {
  const int width = picture.Width(), height = picture.Height();
  surface.SetOrigin(0, 0);
  surface.SetBlend(BlendMode::Alpha);
  surface.SetAlpha(1.0f);
  surface.SetColor(0, 0, 0);
  surface.DrawRect(0, 0, width, height);
  surface.SetColor(255, 255, 255);
  surface.DrawImage(picture, 0, 0);

  // Orange warns that a column or row will be dropped; an axis without a usable
  // size cannot be cut cleanly either.
  if (Divides(cellWidth, width) && Divides(cellHeight, height)) surface.SetColor(60, 60, 60);
  else surface.SetColor(255, 200, 0);
  const int reach = std::max(width, height);
  DrawAxis(
      cellWidth, width, reach, [&](int x) { surface.DrawLine(x, 0, x, height); },
      [&](int x0, int off) { surface.DrawLine(x0, off, x0 + off, 0); });
  DrawAxis(
      cellHeight, height, reach, [&](int y) { surface.DrawLine(0, y, width, y); },
      [&](int y0, int off) { surface.DrawLine(0, y0 + off, off, y0); });
}

}  // namespace tessarin
