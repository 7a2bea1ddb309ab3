/*
 * Encodes one atlas page as WebP, feeding the encoder rows from PageRows, always converted to
 * RGBA8888 whatever the composing format.
 */
#include "files/texture_webp.h"

#include "files/texture_png.h"
#include "platform/webp_encode.h"

namespace tessarin {

std::optional<std::string> EncodeWebPPage(const TAtlasPage& page, int extrude, PixelFormat format, bool premultiply,
                                          std::optional<int> quality, std::atomic<int64_t>* composeMicros) {
  return EncodeWebP(PageRows(page, extrude, format, premultiply, PixelFormat::RGBA8888, composeMicros), quality);
}

}  // namespace tessarin
