/*
 * Maps texture file names to file types by extension and explains when a size cannot be written.
 * The Extensions table is the one source both for TextureFileTypeOf and for the list in
 * TextureExtensionsText.
 */
#include "files/texture_file.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "platform/webp_encode.h"

namespace tessarin {
namespace {

const std::vector<std::pair<std::string, TextureFileType>>& Extensions() {
  static const std::vector<std::pair<std::string, TextureFileType>> extensions = {
      {".png", TextureFileType::Png}, {".webp", TextureFileType::WebP}};
  return extensions;
}

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::optional<TextureFileType> TextureFileTypeOf(const std::string& file) {
  // The extension is what StripExtension removes, lowercased, so "a.PNG" matches ".png"; a name
  // without one gives an empty text that matches nothing.
  const std::string extension = LowerCase(file.substr(StripExtension(file).size()));
  for (const auto& [known, type] : Extensions()) {
    if (extension == known) return type;
  }
  return std::nullopt;
}

std::string TextureExtensionsText() {
  std::string text;
  for (size_t i = 0; i < Extensions().size(); ++i) {
    // A comma goes between items and " or " before the last, so two give ".png or .webp".
    if (i > 0) text += i + 1 == Extensions().size() ? " or " : ", ";
    text += Extensions()[i].first;
  }
  return text;
}

std::optional<std::string> TextureSizeRefusal(const std::string& file, TTextureSize size) {
  // Only WebP has a side limit here; PNG and unknown types are never refused.
  if (TextureFileTypeOf(file) != TextureFileType::WebP) return std::nullopt;
  if (size.width <= kMaxWebPSide && size.height <= kMaxWebPSide) return std::nullopt;
  const std::string side = std::to_string(kMaxWebPSide);
  return "A WebP texture is at most " + side + " x " + side + " pixels, and " + file + " would be " +
         std::to_string(size.width) + " x " + std::to_string(size.height) +
         "; write a .png or ask for a smaller size. Nothing was written.";
}

}  // namespace tessarin
