#pragma once

#include <optional>
#include <string>

#include "pack/texture_size.h"

namespace tessarin {

// The file types a texture is written in.
enum class TextureFileType { Png, WebP };

// The type a texture file's extension names, in any letter case; nothing for
// any other extension or none.
std::optional<TextureFileType> TextureFileTypeOf(const std::string& file);

// The extensions a texture file may have, as a message lists them: ".png or .webp".
std::string TextureExtensionsText();

// Why a texture of that size cannot be written to file (a WebP holds at most
// 16383 pixels a side); nothing when it can.
std::optional<std::string> TextureSizeRefusal(const std::string& file, TTextureSize size);

}  // namespace tessarin
