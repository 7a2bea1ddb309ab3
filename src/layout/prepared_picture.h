#pragma once

#include "platform/pixmap.h"
#include "sheet/rect.h"

namespace tessarin {

// An entry's picture as it goes into the texture: resampled, then cut to the
// box of its non-transparent pixels, with where that box lies in the whole.
struct TPreparedPicture {
  TPixmap pixels;   // the pixels to place (a view of the box); empty for a spacer, which stays empty
  int sourceW = 0;  // the whole picture's size after resampling
  int sourceH = 0;
  int offsetX = 0;  // the box's top-left corner inside the whole picture
  int offsetY = 0;
  int w = 0;  // the box's size
  int h = 0;
  int advance = 0;  // the glyph advance after resampling; 0 for an entry that is no glyph
  bool leftOut = false;  // not resampled, as no page could hold it; it has its size but no pixels
};

// Whether a picture of the sides (after resampling) is larger than any picture may be.
bool PassesPictureLimit(int w, int h);

// A side resampled by scale: rounded to the nearest pixel, at least 1, and
// at most one past the largest picture side.
int ScaledSide(int side, double scale);

// The entry's picture resampled by scale (1: unchanged) and, with trim, cut to
// its bounding box of pixels with alpha above 0; a picture without any keeps
// its top-left pixel. Pictures of formats without alpha are never cut. A
// spacer is a transparent picture of its size.
TPreparedPicture PreparePicture(const TRect& entry, double scale, bool trim);

// The entry's picture sizes as PreparePicture gives them, but no pixels, marked left out.
TPreparedPicture LeftOutPicture(const TRect& entry, double scale);

}  // namespace tessarin
