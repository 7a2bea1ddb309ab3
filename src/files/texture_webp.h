#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "layout/atlas_layout.h"
#include "platform/pixmap.h"

namespace tessarin {

// The page composed as ComposePage composes it, alpha premultiplied when
// asked, encoded as a WebP file: lossless and exact without a quality, else
// lossy at quality 0..100 (EncodeWebP). The page is drawn band by band into
// the encoder's picture, never whole beside it. The time spent composing is
// added to composeMicros. Nothing when the encoder fails.
std::optional<std::string> EncodeWebPPage(const TAtlasPage& page, int extrude, PixelFormat format, bool premultiply,
                                          std::optional<int> quality, std::atomic<int64_t>* composeMicros = nullptr);

}  // namespace tessarin
