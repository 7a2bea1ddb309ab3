#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/draw_surface.h"
#include "sheet/sheet.h"

namespace tessarin {

// Cuts the entry's picture into cells of cellWidth x cellHeight in row-major
// order; an incomplete last column and row are dropped. Each cell is a new entry
// with a copy of its pixels, named after the entry by the unique-name rule and
// appended to the sheet; the first cell is the root of the others. The entry
// itself stays as it was. Returns the root; null when no whole cell fits, the
// entry has no picture, a size is below 1, or SplitLimitRefusal refuses it.
RectPtr SplitImage(TSheet& sheet, const RectPtr& entry, int cellWidth, int cellHeight);

// The number of whole cells of cellWidth x cellHeight in the entry's picture;
// 0 when there is no picture or a size is below 1.
int64_t SplitCellCount(const TRect& entry, int cellWidth, int cellHeight);

// Why the split would make more entries than a sheet holds: the number of cells
// and the limit; nothing when the cells fit.
std::optional<std::string> SplitLimitRefusal(const TSheet& sheet, const TRect& entry, int cellWidth, int cellHeight);

// Draws the preview of a split: black, the picture at (0, 0), then the grid of
// cells (orange when a column or row would be dropped, else dark grey) with the
// incomplete last column and row hatched. An axis whose cell size is below 1
// gets no lines.
void DrawSplitPreview(DrawSurface& surface, const TImage& picture, int cellWidth, int cellHeight);

}  // namespace tessarin
