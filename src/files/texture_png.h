#pragma once

#include <optional>
#include <string>

#include "platform/image_io.h"
#include "platform/pixmap.h"
#include "platform/requesters.h"
#include "sheet/sheet.h"

namespace tessarin {

// The texture image: a pixmap of width x height in the sheet's loadedFormat
// (32-bit RGBA while none was loaded), all 0 except where the pictures of
// packed entries are copied, in sheet order, unblended and converted to the
// texture's format, each clipped to its picture and to the texture.
TPixmap ComposeTexture(const TSheet& sheet, int width, int height);

// The composed texture encoded as a PNG at level 5; the texture is spent.
std::optional<TEncodedPng> EncodeTexture(TPixmap texture);

// Writes an encoded texture to path; false, after the warning "Error saving
// image", when it could not (no PNG or an empty path included), and an earlier
// file at the path then stays as it was.
bool WriteTextureFile(const TSheet& sheet, const std::optional<TEncodedPng>& png, const std::string& path);

// Writes the composed texture as a PNG at level 5 to path; false, after the
// warning "Error saving image", when it could not (an empty path included), and
// an earlier file at the path then stays as it was.
bool WriteTexturePng(const TSheet& sheet, int width, int height, const std::string& path);

// Writes the texture as WriteTexturePng does, asking for a path
// ("Save PNG") when it is empty. Any failure, a cancelled requester included,
// is the warning "Error saving image"; an earlier file at the path then stays
// as it was. Returns the path used, whether or not it was written.
std::string SaveTexturePng(const TSheet& sheet, Requesters& requesters, int width, int height,
                           const std::string& path);

}  // namespace tessarin
