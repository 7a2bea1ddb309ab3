#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "layout/atlas_layout.h"
#include "platform/image_io.h"
#include "platform/png_encode_bands.h"
#include "platform/pixmap.h"
#include "platform/row_source.h"
#include "sheet/sheet.h"

namespace tessarin {

// The pixel format of a sheet's texture: that of its first loaded picture,
// 32-bit RGBA while none was loaded.
PixelFormat TextureFormat(const TSheet& sheet);

// One page of an atlas as a pixmap of its size in the given format: all 0
// except where its pictures are copied, in order, unblended and converted to
// the format, each clipped to the page, and each picture's edge pixels
// repeated extrude times around it.
TPixmap ComposePage(const TAtlasPage& page, int extrude, PixelFormat format);

// The texture image: a pixmap of width x height in the sheet's loadedFormat
// (32-bit RGBA while none was loaded), all 0 except where the pictures of
// packed entries are copied, in sheet order, unblended and converted to the
// texture's format, each clipped to its picture and to the texture.
TPixmap ComposeTexture(const TSheet& sheet, int width, int height);

// The page's rows as ComposePage composes them, alpha premultiplied when
// asked, converted to rowFormat, drawn only as a reader asks for them. The time
// spent drawing, summed over the threads, is added to composeMicros.
TRowSource PageRows(const TAtlasPage& page, int extrude, PixelFormat format, bool premultiply, PixelFormat rowFormat,
                    std::atomic<int64_t>* composeMicros = nullptr);

// What a texture's PNG names as the program that made it (PngSoftware), so
// that a run can tell its own earlier outputs from the pictures beside them.
inline constexpr const char* kTextureSoftware = "Tessarin";

// The page composed as ComposePage composes it, alpha premultiplied when
// asked, encoded as a PNG at level 5, marked with kTextureSoftware: composed band by band as the encoder
// reaches it, on all cores, never whole. With memory, the bands that an earlier
// encoding of the same size left there unchanged are not encoded again. The
// time spent composing, summed over the threads, is added to composeMicros.
std::optional<TEncodedPng> EncodePage(const TAtlasPage& page, int extrude, PixelFormat format, bool premultiply,
                                      TPngBandMemory* memory = nullptr,
                                      std::atomic<int64_t>* composeMicros = nullptr);

}  // namespace tessarin
