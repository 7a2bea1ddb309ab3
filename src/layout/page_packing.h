#pragma once

#include <optional>
#include <vector>

#include "layout/atlas_options.h"
#include "platform/notices.h"

namespace tessarin {

// Where a rectangle went: its page and its top-left corner there; page -1
// when it was not placed. A turned rectangle covers its height x its width.
struct TItemPlace {
  int page = -1;
  int x = 0;
  int y = 0;
  bool turned = false;
};

struct TPagePacking {
  std::vector<TTextureSize> pages;
  std::vector<TItemPlace> places;  // one per rectangle, in the order given
};

// Packs rectangles of the given sizes in order by first fit, inside the
// options' border and apart by their spacing, onto a page of the options' size
// or, with autoSize, the smallest that holds them all. With multipack, what
// does not fit opens a further page, in order, each of the size or (autoSize)
// its own smallest size; only a rectangle too large for any page stays out.
// Nothing when autoSize without multipack finds no size that holds them all.
// With the MaxRects packer, PackByMaxRects packs them instead.
std::optional<TPagePacking> PackOntoPages(const std::vector<TTextureSize>& sizes, const TAtlasOptions& options,
                                          Notices& notices);

}  // namespace tessarin
