#pragma once

#include <optional>
#include <vector>

#include "layout/atlas_options.h"
#include "layout/page_packing.h"

namespace tessarin {

// Packs rectangles of the given sizes by MaxRects with the options'
// heuristic (with Best, each heuristic in the given order and sorted by
// area, longest side and perimeter, keeping the fewest unplaced, then the
// fewest pages, the smallest texture and the smallest used area), inside the
// border and apart by the spacing, as PackOntoPages does by first fit: onto
// a page of the options' size or, with autoSize, the smallest of the size
// rule; with multipack onto further pages. Nothing when autoSize without
// multipack finds no size that holds them all.
std::optional<TPagePacking> PackByMaxRects(const std::vector<TTextureSize>& sizes, const TAtlasOptions& options);

}  // namespace tessarin
