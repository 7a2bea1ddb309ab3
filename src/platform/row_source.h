#pragma once

#include <functional>

#include "platform/pixmap.h"

namespace tessarin {

// A picture that is drawn as the encoder reaches its rows, so that the whole
// of it need never be held in memory, and each row is drawn by the core that
// then encodes it while the row is still in its cache.
struct TRowSource {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::RGBA8888;  // the format the encoder takes (for PNG a PngPixelFormat)
  // The rows [first, end) as a pixmap of width x (end - first) in format. It is
  // called on several threads at once; what it returns is read only until the
  // next call on the same thread.
  std::function<TPixmap(int first, int end)> rows;
};

}  // namespace tessarin
