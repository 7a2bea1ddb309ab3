#include "layout/atlas_layout.h"

#include "layout/identical_pictures.h"
#include "layout/page_packing.h"
#include "layout/prepared_picture.h"
#include "support/ordered_parallel.h"

namespace tessarin {
namespace {

std::vector<TPreparedPicture> PrepareAll(const std::vector<RectPtr>& entries, const TAtlasOptions& options) {
  std::vector<TPreparedPicture> prepared(entries.size());
  ProduceInOrder(
      entries.size(), [&](size_t i) { return PreparePicture(*entries[i], options.scale, options.trim); },
      [&prepared](size_t i, TPreparedPicture picture) {
        prepared[i] = std::move(picture);
        return true;
      });
  return prepared;
}

// Each entry's index among the pictures that are packed: one per entry, or
// with alias one per group of identical pictures.
struct TPackedPictures {
  std::vector<size_t> pictureOf;  // per entry, the index of the entry whose picture is packed for it
  std::vector<size_t> packed;     // the entries whose pictures are packed, in sheet order
};

TPackedPictures PackedPictures(const std::vector<TPreparedPicture>& prepared, bool alias) {
  TPackedPictures pictures;
  if (alias) {
    pictures.pictureOf = FirstIdentical(prepared);
  } else {
    pictures.pictureOf.resize(prepared.size());
    for (size_t i = 0; i < prepared.size(); ++i) pictures.pictureOf[i] = i;
  }
  for (size_t i = 0; i < prepared.size(); ++i) {
    if (pictures.pictureOf[i] == i) pictures.packed.push_back(i);
  }
  return pictures;
}

// The reserved area of each packed picture: the picture and its extrusion.
std::vector<TTextureSize> ReservedSizes(const std::vector<TPreparedPicture>& prepared,
                                        const std::vector<size_t>& packed, int extrude) {
  std::vector<TTextureSize> sizes;
  for (const size_t i : packed) sizes.push_back({prepared[i].w + 2 * extrude, prepared[i].h + 2 * extrude});
  return sizes;
}

TPlacedFrame FrameAt(const TPreparedPicture& picture, const TItemPlace& place, int extrude) {
  return {place.page,       place.x + extrude,  place.y + extrude,  picture.w,       picture.h,
          picture.offsetX,  picture.offsetY,    picture.sourceW,    picture.sourceH, picture.advance};
}

}  // namespace

const TPlacedFrame* TAtlasLayout::Find(const TRect& entry) const {
  const auto found = frames_.find(&entry);
  return found == frames_.end() ? nullptr : &found->second;
}

TAtlasLayout SheetLayout(const TSheet& sheet, TTextureSize size) {
  TAtlasLayout layout;
  layout.pages.push_back({size, {}});
  for (const auto& entry : sheet.rectList) {
    if (!entry->packed) continue;
    layout.Place(*entry, {0, entry->x, entry->y, entry->w, entry->h, 0, 0, entry->w, entry->h, entry->charW});
    if (entry->img) layout.pages[0].pictures.push_back({entry->img->Lock().Window(0, 0, entry->w, entry->h), entry->x, entry->y});
  }
  return layout;
}

std::optional<TAtlasLayout> LayOut(const TSheet& sheet, const TAtlasOptions& options) {
  const std::vector<RectPtr> entries(sheet.rectList.begin(), sheet.rectList.end());
  const std::vector<TPreparedPicture> prepared = PrepareAll(entries, options);
  const TPackedPictures pictures = PackedPictures(prepared, options.alias);
  const auto packing =
      PackOntoPages(ReservedSizes(prepared, pictures.packed, options.extrude), options, sheet.GetNotices());
  if (!packing) return std::nullopt;
  TAtlasLayout layout;
  layout.extrude = options.extrude;
  layout.trimmed = options.trim;
  for (const auto& size : packing->pages) layout.pages.push_back({size, {}});
  std::vector<const TItemPlace*> placeOf(entries.size(), nullptr);
  for (size_t item = 0; item < pictures.packed.size(); ++item) {
    const size_t i = pictures.packed[item];
    const TItemPlace& place = packing->places[item];
    if (place.page < 0) continue;
    placeOf[i] = &place;
    const TPlacedFrame frame = FrameAt(prepared[i], place, options.extrude);
    if (!prepared[i].pixels.Empty()) layout.pages[place.page].pictures.push_back({prepared[i].pixels, frame.x, frame.y});
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const TItemPlace* place = placeOf[pictures.pictureOf[i]];
    if (place) layout.Place(*entries[i], FrameAt(prepared[i], *place, options.extrude));
  }
  return layout;
}

}  // namespace tessarin
