#pragma once

#include <memory>

#include "platform/pixmap.h"

namespace tessarin {

// A single-frame image. Entries share images by reference (ImagePtr).
class TImage {
 public:
  explicit TImage(TPixmap frame) : frame_(std::move(frame)) {}

  // An image made from a pixmap; the image shares the pixmap's pixels.
  static std::shared_ptr<TImage> FromPixmap(TPixmap frame) { return std::make_shared<TImage>(std::move(frame)); }

  int Width() const { return frame_.Width(); }
  int Height() const { return frame_.Height(); }
  PixelFormat Format() const { return frame_.Format(); }

  // The first (only) frame, for reading and writing its pixels.
  TPixmap& Lock() { return frame_; }
  const TPixmap& Lock() const { return frame_; }

 private:
  TPixmap frame_;
};

using ImagePtr = std::shared_ptr<TImage>;

}  // namespace tessarin
