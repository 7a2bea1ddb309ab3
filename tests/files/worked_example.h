#pragma once

#include "files_fixture.h"

namespace tessarin {

// The example sheet of the export: hero 32 x 48 at (0, 0); the root walk at
// (32, 0) with its frames walk1 at (48, 0) and walk2 at (64, 0), all 16 x 16;
// the spacer gap 8 x 8 at (0, 48). Every entry is packed, every charW is 0.
inline void BuildWorkedExample(TSheet& sheet) {
  const auto place = [](const RectPtr& entry, int x, int y) {
    entry->x = x;
    entry->y = y;
    entry->packed = 1;
  };
  place(sheet.CreateFromImage(TImage::FromPixmap(Picture(32, 48, 1)), "hero", 0), 0, 0);
  RectPtr walk = sheet.CreateFromImage(TImage::FromPixmap(Picture(16, 16, 2)), "walk", 0);
  place(walk, 32, 0);
  for (int i = 1; i <= 2; ++i) {
    RectPtr frame = sheet.CreateFromImage(TImage::FromPixmap(Picture(16, 16, 2 + i)), "walk" + std::to_string(i), 0);
    place(frame, 32 + 16 * i, 0);
    TSheet::LinkFrame(walk, frame);
  }
  RectPtr gap = sheet.Create("gap", 8, 8, -10, -10);
  place(gap, 0, 48);
}

}  // namespace tessarin
