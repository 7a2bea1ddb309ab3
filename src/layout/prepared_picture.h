#pragma once

#include "platform/pixmap.h"
#include "sheet/rect.h"

namespace tessarin {

// How a picture is cut to the box of its visible pixels.
struct TTrimRule {
  bool trim = false;
  int alphaThreshold = 0;  // pixels of alpha at most this count as transparent
  int margin = 0;          // transparent pixels kept around the box, within the picture
};

// A rectangle inside a whole picture.
struct TPictureBox {
  int x = 0, y = 0, w = 1, h = 1;
};

// An entry's picture as it goes into the texture: resampled, then cut to the
// box of its non-transparent pixels, with where that box lies in the whole.
struct TPreparedPicture {
  TPixmap pixels;   // the pixels to place (a view of the box); empty for a spacer, which stays empty
  TPixmap whole;    // the whole resampled picture that pixels is a view of
  bool blank = false;  // trimmed and no pixel visible, so the box is only its top-left pixel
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
// its bounding box of pixels with alpha above the rule's threshold, widened by
// its margin within the picture; a picture without any such pixel keeps its
// top-left pixel. Pictures of formats without alpha are never cut. A spacer is
// a transparent picture of its size.
TPreparedPicture PreparePicture(const TRect& entry, double scale, const TTrimRule& rule);

// The prepared picture cut to box instead, a box in whole-picture coordinates
// clipped to the picture; nothing for a picture without pixels.
void CutTo(TPreparedPicture& prepared, const TPictureBox& box);

// The entry's picture sizes as PreparePicture gives them, but no pixels, marked left out.
TPreparedPicture LeftOutPicture(const TRect& entry, double scale);

}  // namespace tessarin
