#pragma once

#include <string>

#include "files_fixture.h"
#include "pack/texture_size.h"

namespace tessarin {

inline constexpr TTextureSize kFormatsTexture{64, 32};

// A name with quotes, an ampersand and Latin-1 letters, held as UTF-8.
inline const std::string kAwkwardName = "Font \"D\xC3\xA9j\xC3\xA0\" & C\xC3\xB6";

// Places the entry and marks it packed.
inline RectPtr Placed(const RectPtr& entry, int x, int y) {
  entry->x = x;
  entry->y = y;
  entry->packed = 1;
  return entry;
}

// The sheet the new formats are checked on, in this order: the image hero 8 x 6
// at (0, 0); the spacer gap 4 x 4 at (9, 0); the root walk with the frames walk1
// and walk2, 4 x 4 each at (14, 0), (19, 0), (24, 0); the spacer lost 100 x 100,
// not packed; a glyph set: the root named kAwkwardName with the frames g33 to
// g126, 2 x 3 cells with the advances 1, 2, 3, 1, ... thirty to a row from
// (0, 8), of which g126 is not packed.
inline void BuildFormatsSheet(TSheet& sheet) {
  Placed(sheet.CreateFromImage(TImage::FromPixmap(Picture(8, 6, 1)), "hero", 0), 0, 0);
  Placed(sheet.Create("gap", 4, 4, -10, -10), 9, 0);
  const RectPtr walk = Placed(sheet.CreateFromImage(TImage::FromPixmap(Picture(4, 4, 2)), "walk", 0), 14, 0);
  for (int i = 1; i <= 2; ++i) {
    TSheet::LinkFrame(walk, Placed(sheet.CreateFromImage(TImage::FromPixmap(Picture(4, 4, 2 + i)),
                                                         "walk" + std::to_string(i), 0),
                                   14 + 5 * i, 0));
  }
  sheet.Create("lost", 100, 100, -10, -10);
  RectPtr root;
  for (int i = 0; i < 95; ++i) {
    const RectPtr cell = sheet.Create(i == 0 ? kAwkwardName : "g" + std::to_string(32 + i), 2, 3, -10, -10);
    cell->charW = 1 + i % 3;
    if (i < 94) Placed(cell, (i % 30) * 2, 8 + (i / 30) * 3);
    if (i == 0) root = cell;
    else TSheet::LinkFrame(root, cell);
  }
}

}  // namespace tessarin
