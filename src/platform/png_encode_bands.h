#pragma once

#include <optional>

#include "platform/image_io.h"

namespace tessarin {

// The pixmap as WritePng would encode it, its rows cut into bands of about a
// megabyte that are filtered and deflated on all cores and joined into one zlib
// stream: the same pixels, the PNG a fraction of a percent larger than one
// deflate pass over the whole. level is zlib's, clamped to 0..9. Nothing for an
// empty pixmap or when the compressor fails.
std::optional<TEncodedPng> EncodePngInBands(const TPixmap& pixmap, int level);

}  // namespace tessarin
