#include "files/texture_png.h"

#include "platform/atomic_file.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

constexpr int kPngLevel = 5;

PixelFormat TextureFormat(int loadedFormat) {
  return IsPixelFormatCode(loadedFormat) ? static_cast<PixelFormat>(loadedFormat) : PixelFormat::RGBA8888;
}

bool WriteTexture(const TPixmap& texture, const std::string& path) {
  if (path.empty()) return false;
  TAtomicFile file(path);
  return file.Created() && WritePng(texture, file.Stream(), kPngLevel) && file.Commit();
}

}  // namespace

TPixmap ComposeTexture(const TSheet& sheet, int width, int height) {
  TPixmap texture(width, height, TextureFormat(sheet.loadedFormat));
  for (const auto& entry : sheet.rectList) {
    if (!entry->img || !entry->packed) continue;
    texture.Paste(entry->img->Lock().Window(0, 0, entry->w, entry->h), entry->x, entry->y);
  }
  return texture;
}

bool WriteTexturePng(const TSheet& sheet, int width, int height, const std::string& path) {
  if (WriteTexture(ComposeTexture(sheet, width, height), path)) return true;
  sheet.GetNotices().Notice("Error saving image", true);
  return false;
}

std::string SaveTexturePng(const TSheet& sheet, Requesters& requesters, int width, int height,
                           const std::string& path) {
  const std::string chosen =
      path.empty() ? requesters.RequestFile("Save PNG", "Image Files:png;All Files:*", true, "") : path;
  WriteTexturePng(sheet, width, height, chosen);
  return chosen;
}

}  // namespace tessarin
