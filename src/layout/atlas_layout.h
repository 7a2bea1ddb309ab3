#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "layout/atlas_options.h"
#include "platform/pixmap.h"
#include "sheet/sheet.h"

namespace tessarin {

// Where an entry's picture lies in the atlas.
struct TPlacedFrame {
  int page = 0;
  int x = 0;  // the top-left corner of the placed (possibly trimmed) picture on its page
  int y = 0;
  int w = 0;  // that picture's size as it is, also when it lies turned
  int h = 0;
  int offsetX = 0;  // where that rectangle starts inside the whole picture
  int offsetY = 0;
  int sourceW = 0;  // the whole picture's size
  int sourceH = 0;
  int advance = 0;  // the glyph advance; 0 for an entry that is no glyph
  bool turned = false;  // drawn turned a quarter (the layout's way), so it covers h x w on its page
  bool Trimmed() const { return w != sourceW || h != sourceH; }
  int CoveredW() const { return turned ? h : w; }
  int CoveredH() const { return turned ? w : h; }
};

// Pixels drawn onto a page with their top-left corner at (x, y).
struct TPagePicture {
  TPixmap pixels;
  int x = 0;
  int y = 0;
};

struct TAtlasPage {
  TTextureSize size;
  std::vector<TPagePicture> pictures;  // in drawing order
};

// The pages of an atlas and the place of every entry of a sheet on them.
class TAtlasLayout {
 public:
  std::vector<TAtlasPage> pages;
  int extrude = 0;       // how often each picture's edge pixels are repeated around it
  bool trimmed = false;  // pictures were cut to their non-transparent pixels, so descriptors must say where each sits
  bool rotated = false;  // pictures may lie turned, so descriptors must say which do

  // The entry's place; null for an entry that is not placed.
  const TPlacedFrame* Find(const TRect& entry) const;
  void Place(const TRect& entry, const TPlacedFrame& frame) { frames_[&entry] = frame; }

 private:
  std::unordered_map<const TRect*, TPlacedFrame> frames_;
};

// The sheet as it is packed, on one page of the given size: each packed entry
// at its place with its whole picture.
TAtlasLayout SheetLayout(const TSheet& sheet, TTextureSize size);

// The sheet's pictures prepared (resampled, trimmed; with TTrimMode::Set one box per
// animation set), merged where identical,
// and packed in sheet order by first fit (or by MaxRects, which may turn them
// with rotate, drawn turned options.turn's way) onto one page or, with
// multipack, as many as they need. Leaves the sheet as it is. Nothing when options.autoSize
// finds no size up to options.maxSize that holds every entry on one page.
std::optional<TAtlasLayout> LayOut(const TSheet& sheet, const TAtlasOptions& options);
// The same, telling what it leaves out through notices instead of the sheet's.
std::optional<TAtlasLayout> LayOut(const TSheet& sheet, const TAtlasOptions& options, Notices& notices);

}  // namespace tessarin
