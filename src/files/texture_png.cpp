#include "files/texture_png.h"

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

constexpr int kPngLevel = 5;

PixelFormat TextureFormat(int loadedFormat) {
  return IsPixelFormatCode(loadedFormat) ? static_cast<PixelFormat>(loadedFormat) : PixelFormat::RGBA8888;
}

bool WriteFile(const std::optional<TEncodedPng>& png, const std::string& path) {
  if (!png || path.empty()) return false;
  TAtomicFile file(path);
  return file.Created() && png->WriteTo(file.Stream()) && file.Commit();
}

}  // namespace

TPixmap ComposeTexture(const TSheet& sheet, int width, int height) {
  // The spare bytes let the PNG encoder filter the texture where it lies.
  TPixmap texture = TPixmap::WithSpareBytes(width, height, TextureFormat(sheet.loadedFormat),
                                            static_cast<size_t>(std::max(height, 0)));
  for (const auto& entry : sheet.rectList) {
    if (!entry->img || !entry->packed) continue;
    texture.Paste(entry->img->Lock().Window(0, 0, entry->w, entry->h), entry->x, entry->y);
  }
  return texture;
}

std::optional<TEncodedPng> EncodeTexture(TPixmap texture) { return EncodePngSpending(std::move(texture), kPngLevel); }

bool WriteTextureFile(const TSheet& sheet, const std::optional<TEncodedPng>& png, const std::string& path) {
  if (WriteFile(png, path)) return true;
  sheet.GetNotices().Notice("Error saving image", true);
  return false;
}

bool WriteTexturePng(const TSheet& sheet, int width, int height, const std::string& path) {
  return WriteTextureFile(sheet, EncodeTexture(ComposeTexture(sheet, width, height)), path);
}

std::string SaveTexturePng(const TSheet& sheet, Requesters& requesters, int width, int height,
                           const std::string& path) {
  const std::string chosen =
      path.empty() ? requesters.RequestFile("Save PNG", "Image Files:png;All Files:*", true, "") : path;
  WriteTexturePng(sheet, width, height, chosen);
  return chosen;
}

}  // namespace tessarin
