#include "platform/webp_encode.h"

#include <webp/encode.h>

#include <algorithm>
#include <cstdint>

namespace tessarin {
namespace {

// Rows drawn at a time: small beside a page, large enough that drawing a band
// walks the page's pictures rarely.
constexpr int kBandRows = 128;

// libwebp's lossless effort, 0..9. On a dense sprite atlas 5 writes what its
// default 6 writes in less time; 9 saves under 1 % for ten times the time, and
// 0 to 2 are faster but 4 to 5 % larger.
constexpr int kLosslessLevel = 5;

// A WebPPicture that frees its pixels when it goes.
class TWebPPicture {
 public:
  TWebPPicture() { WebPPictureInit(&picture_); }
  ~TWebPPicture() { WebPPictureFree(&picture_); }
  TWebPPicture(const TWebPPicture&) = delete;
  TWebPPicture& operator=(const TWebPPicture&) = delete;
  WebPPicture* operator->() { return &picture_; }
  WebPPicture* get() { return &picture_; }

 private:
  WebPPicture picture_;
};

// A WebPMemoryWriter that frees what it collected when it goes.
class TWebPOutput {
 public:
  TWebPOutput() { WebPMemoryWriterInit(&writer_); }
  ~TWebPOutput() { WebPMemoryWriterClear(&writer_); }
  TWebPOutput(const TWebPOutput&) = delete;
  TWebPOutput& operator=(const TWebPOutput&) = delete;
  WebPMemoryWriter* get() { return &writer_; }
  std::string Bytes() const { return std::string(reinterpret_cast<const char*>(writer_.mem), writer_.size); }

 private:
  WebPMemoryWriter writer_;
};

std::optional<WebPConfig> Config(std::optional<int> quality) {
  WebPConfig config;
  if (!WebPConfigInit(&config)) return std::nullopt;
  if (quality) {
    config.quality = static_cast<float>(std::clamp(*quality, 0, 100));
  } else {
    if (!WebPConfigLosslessPreset(&config, kLosslessLevel)) return std::nullopt;
    // Engines that filter or premultiply read the colour under transparent
    // pixels too: keep it as the PNG keeps it.
    config.exact = 1;
  }
  config.thread_level = 1;
  if (!WebPValidateConfig(&config)) return std::nullopt;
  return config;
}

// Draws the source's rows into the picture's ARGB words.
void DrawInto(const TRowSource& source, WebPPicture& picture) {
  for (int first = 0; first < source.height; first += kBandRows) {
    const int end = std::min(first + kBandRows, source.height);
    const TPixmap rows = source.rows(first, end);
    for (int y = first; y < end; ++y) {
      const uint8_t* pixel = rows.Row(y - first);
      uint32_t* argb = picture.argb + static_cast<ptrdiff_t>(y) * picture.argb_stride;
      for (int x = 0; x < source.width; ++x, pixel += 4) {
        argb[x] = Argb(pixel[3], pixel[0], pixel[1], pixel[2]);
      }
    }
  }
}

}  // namespace

std::optional<std::string> EncodeWebP(const TRowSource& source, std::optional<int> quality) {
  if (source.width < 1 || source.height < 1 || source.width > kMaxWebPSide || source.height > kMaxWebPSide ||
      source.format != PixelFormat::RGBA8888) {
    return std::nullopt;
  }
  const std::optional<WebPConfig> config = Config(quality);
  TWebPPicture picture;
  picture->use_argb = 1;
  picture->width = source.width;
  picture->height = source.height;
  if (!config || !WebPPictureAlloc(picture.get())) return std::nullopt;
  DrawInto(source, *picture.get());
  TWebPOutput output;
  picture->writer = WebPMemoryWrite;
  picture->custom_ptr = output.get();
  if (!WebPEncode(&*config, picture.get())) return std::nullopt;
  return output.Bytes();
}

}  // namespace tessarin
