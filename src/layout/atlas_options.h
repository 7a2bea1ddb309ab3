#pragma once

#include "pack/texture_size.h"
#include "platform/image_io.h"
#include "platform/turned_pixmap.h"

namespace tessarin {

// How trim finds the boxes: each picture its own, or every member of an
// animation set the union of theirs, so that drawn at their anchor the frames
// never move against each other.
enum class TTrimMode { Each, Set };

// How places are found: first fit in sheet order, or MaxRects, which keeps
// the free space as maximal free rectangles and scores each place.
enum class TPacker { FirstFit, MaxRects };

// Where MaxRects puts each rectangle; Best tries each of the others in
// several orders and keeps the smallest result.
enum class THeuristic { BestShortSide, BestLongSide, BestArea, BottomLeft, ContactPoint, Best };

// The sizes autoSize may choose: power-of-two sides, sides that are multiples
// of 4, square power-of-two sides, or any size.
enum class TSizeRule { PowerOfTwo, MultipleOf4, Square, Any };

// How the sheet's pictures are turned into the pages of a texture atlas.
struct TAtlasOptions {
  TTextureSize size{256, 256};  // the page size, unless autoSize
  bool autoSize = false;        // each page the smallest size of the size rule that holds its entries
  int maxSize = kMaxImageSide;  // the largest side autoSize may choose
  int spacing = 1;              // free pixels between the reserved areas of two pictures
  bool trim = false;            // each picture cut to the bounding box of its non-transparent pixels
  bool alias = false;           // pictures with identical pixels placed once
  int extrude = 0;              // each picture's edge pixels repeated this often around it
  int border = 0;               // free pixels along the page's edges
  bool multipack = false;       // entries that do not fit open further pages
  double scale = 1.0;           // every picture resampled by this factor first
  TPacker packer = TPacker::FirstFit;
  THeuristic heuristic = THeuristic::Best;     // for MaxRects
  TSizeRule sizeRule = TSizeRule::PowerOfTwo;  // for autoSize
  bool rotate = false;                         // MaxRects may place a picture turned a quarter
  TTurn turn = TTurn::Clockwise;               // how turned pictures are drawn: readers differ (JSON and Sparrow
                                               // turn them back counter-clockwise, libGDX clockwise)
  TTrimMode trimMode = TTrimMode::Each;  // with trim: a box per picture, or one per animation set
  int alphaThreshold = 0;  // with trim: pixels of alpha at most this count as transparent for the box
  int trimMargin = 0;      // with trim: transparent pixels kept around each box, within the picture

  // True when the pictures are packed as they are, onto one page, so that the
  // layout is the sheet's own packing.
  bool PacksPicturesAsTheyAre() const {
    return !trim && !alias && extrude == 0 && border == 0 && !multipack && scale == 1.0 &&
           packer == TPacker::FirstFit && sizeRule == TSizeRule::PowerOfTwo;
  }
  bool operator==(const TAtlasOptions&) const = default;
};

}  // namespace tessarin
