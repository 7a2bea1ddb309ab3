#pragma once

#include <optional>

#include "platform/image_io.h"
#include "platform/pixmap.h"
#include "sheet/sheet.h"

namespace tessarin {

// The texture image: a pixmap of width x height in the sheet's loadedFormat
// (32-bit RGBA while none was loaded), all 0 except where the pictures of
// packed entries are copied, in sheet order, unblended and converted to the
// texture's format, each clipped to its picture and to the texture.
TPixmap ComposeTexture(const TSheet& sheet, int width, int height);

// The composed texture encoded as a PNG at level 5; the texture is spent.
std::optional<TEncodedPng> EncodeTexture(TPixmap texture);

}  // namespace tessarin
