#pragma once

// What the PNG encoders share: the colour types they write, the compression level and the IHDR fields.

#include <libdeflate.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/pixmap.h"

namespace tessarin {

// The encoders write 8-bit grey, RGB and RGBA; other formats are converted to the nearest of them.
PixelFormat PngPixelFormat(PixelFormat format);

// The zlib level asked for, 0..9, as a libdeflate level.
int DeflateLevel(int zlibLevel);

struct CompressorFree {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
using CompressorPtr = std::unique_ptr<libdeflate_compressor, CompressorFree>;

// The IHDR fields of a PNG of width x height pixels in a PngPixelFormat.
std::array<uint8_t, 13> PngHeader(int width, int height, PixelFormat format);

}  // namespace tessarin
