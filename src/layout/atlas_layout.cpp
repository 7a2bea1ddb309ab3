#include "layout/atlas_layout.h"

#include "layout/identical_pictures.h"
#include "layout/page_packing.h"
#include "layout/prepared_picture.h"
#include "layout/set_boxes.h"
#include "platform/turned_pixmap.h"
#include "support/ordered_parallel.h"

namespace tessarin {
namespace {

// Whether the entry's picture is left out before it is resampled, which would
// take memory and time for nothing: its resampled size passes the picture
// limit, or, untrimmed (a trimmed one may shrink), no page could hold it.
bool LeavesOut(const TRect& entry, const TAtlasOptions& options) {
  if (options.scale == 1.0) return false;
  const int w = ScaledSide(entry.w, options.scale), h = ScaledSide(entry.h, options.scale);
  if (PassesPictureLimit(w, h)) return true;
  if (options.trim) return false;
  const TTextureSize page = options.autoSize ? TTextureSize{options.maxSize, options.maxSize} : options.size;
  const int64_t around = 2 * int64_t{options.extrude}, frame = 2 * int64_t{options.border};
  const auto fits = [&](int64_t across, int64_t down) {
    return across + around <= page.width - frame && down + around <= page.height - frame;
  };
  return !fits(w, h) && !(options.rotate && fits(h, w));
}

TPreparedPicture Prepared(const TRect& entry, const TAtlasOptions& options) {
  if (LeavesOut(entry, options)) return LeftOutPicture(entry, options.scale);
  // A nine-slice picture is kept whole: libGDX's NinePatch stretches the
  // region as packed, so borders of the whole picture only hold on all of it.
  return PreparePicture(entry, options.scale, {options.trim && !entry.nineSlice, options.alphaThreshold, options.trimMargin});
}

// One notice naming the entries whose resampled pictures would pass the picture limit.
void NoticeTooLarge(const std::vector<RectPtr>& entries, const std::vector<TPreparedPicture>& prepared,
                    Notices& notices) {
  std::string names;
  size_t count = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!prepared[i].leftOut || !PassesPictureLimit(prepared[i].sourceW, prepared[i].sourceH)) continue;
    if (++count > 5) continue;
    names += (names.empty() ? "" : ", ") + entries[i]->name;
  }
  if (count == 0) return;
  if (count > 5) names += " and " + std::to_string(count - 5) + " more";
  notices.Notice("Not packed, as resampled they would be more than " + std::to_string(kMaxImageSide) +
                     " pixels wide or high: " + names,
                 true);
}

std::vector<TPreparedPicture> PrepareAll(const std::vector<RectPtr>& entries, const TAtlasOptions& options) {
  std::vector<TPreparedPicture> prepared(entries.size());
  ProduceInOrder(
      entries.size(), [&](size_t i) { return Prepared(*entries[i], options); },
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
  return {place.page,      place.x + extrude, place.y + extrude, picture.w,       picture.h,       picture.offsetX,
          picture.offsetY, picture.sourceW,   picture.sourceH,   picture.advance, place.turned};
}

// The picture's pixels as its page shows them: turned the options' way when placed turned.
TPixmap PagePixels(const TPreparedPicture& picture, const TItemPlace& place, TTurn turn) {
  return place.turned ? Turned(picture.pixels, turn) : picture.pixels;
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
  return LayOut(sheet, options, sheet.GetNotices());
}

std::optional<TAtlasLayout> LayOut(const TSheet& sheet, const TAtlasOptions& options, Notices& notices) {
  const std::vector<RectPtr> entries(sheet.rectList.begin(), sheet.rectList.end());
  std::vector<TPreparedPicture> prepared = PrepareAll(entries, options);
  if (options.trim && options.trimMode == TTrimMode::Set) ShareSetBoxes(entries, prepared);
  NoticeTooLarge(entries, prepared, notices);
  const TPackedPictures pictures = PackedPictures(prepared, options.alias);
  const auto packing =
      PackOntoPages(ReservedSizes(prepared, pictures.packed, options.extrude), options, notices);
  if (!packing) return std::nullopt;
  TAtlasLayout layout;
  layout.extrude = options.extrude;
  layout.trimmed = options.trim;
  layout.rotated = options.rotate && options.packer == TPacker::MaxRects;
  for (const auto& size : packing->pages) layout.pages.push_back({size, {}});
  std::vector<const TItemPlace*> placeOf(entries.size(), nullptr);
  for (size_t item = 0; item < pictures.packed.size(); ++item) {
    const size_t i = pictures.packed[item];
    const TItemPlace& place = packing->places[item];
    if (place.page < 0 || prepared[i].leftOut) continue;
    placeOf[i] = &place;
    const TPlacedFrame frame = FrameAt(prepared[i], place, options.extrude);
    if (!prepared[i].pixels.Empty()) {
      layout.pages[place.page].pictures.push_back({PagePixels(prepared[i], place, options.turn), frame.x, frame.y});
    }
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const TItemPlace* place = placeOf[pictures.pictureOf[i]];
    if (place) layout.Place(*entries[i], FrameAt(prepared[i], *place, options.extrude));
  }
  return layout;
}

}  // namespace tessarin
