#pragma once

#include <optional>
#include <string>

#include "platform/row_source.h"

namespace tessarin {

// The largest side a WebP file can hold.
inline constexpr int kMaxWebPSide = 16383;

// The source's rows (RGBA8888) encoded as a WebP file. Without a quality:
// lossless, every pixel kept exactly, colour under zero alpha too; with one
// (0..100): lossy colour at that quality, alpha still lossless. The rows are
// drawn band by band straight into libwebp's own picture (4 bytes a pixel), so
// the whole picture is held once, by libwebp. Nothing for a source without
// rows, with a side above kMaxWebPSide, or when libwebp fails.
std::optional<std::string> EncodeWebP(const TRowSource& source, std::optional<int> quality);

}  // namespace tessarin
