#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include <stb/stb_image.h>

#include "platform/image_decoders.h"

namespace tessarin {
namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;

// What the headers say about the pixel array.
struct BmpLayout {
  int64_t width = 0;
  int64_t height = 0;  // rows, whichever way up they are stored
  uint32_t bitsPerPixel = 0;
  uint32_t compression = 0;
  uint32_t infoSize = 0;
  uint32_t pixelOffset = 0;
};

uint16_t LittleEndian16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

uint32_t LittleEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
}

int64_t SignedLittleEndian32(const uint8_t* bytes) { return static_cast<int32_t>(LittleEndian32(bytes)); }

bool IsInfoHeaderSize(uint32_t size) { return size == 12 || size == 40 || size == 56 || size == 108 || size == 124; }

TFailable<BmpLayout> ParseLayout(std::span<const uint8_t> file) {
  const TFailure truncated{"truncated BMP header"};
  if (file.size() < kFileHeaderBytes + 4) return truncated;
  BmpLayout layout;
  layout.pixelOffset = LittleEndian32(&file[10]);
  layout.infoSize = LittleEndian32(&file[14]);
  if (!IsInfoHeaderSize(layout.infoSize)) {
    return TFailure{"unsupported BMP header size " + std::to_string(layout.infoSize)};
  }
  if (file.size() < kFileHeaderBytes + layout.infoSize) return truncated;
  const uint8_t* info = &file[kFileHeaderBytes];
  if (layout.infoSize == 12) {  // OS/2 core header: 16-bit sizes, never compressed
    layout.width = LittleEndian16(info + 4);
    layout.height = LittleEndian16(info + 6);
    layout.bitsPerPixel = LittleEndian16(info + 10);
    return layout;
  }
  layout.width = SignedLittleEndian32(info + 4);
  layout.height = SignedLittleEndian32(info + 8);
  if (layout.height < 0) layout.height = -layout.height;  // negative: stored top row first
  layout.bitsPerPixel = LittleEndian16(info + 14);
  layout.compression = LittleEndian32(info + 16);
  return layout;
}

std::optional<TFailure> RefuseEncoding(const BmpLayout& layout) {
  bool supported = false;
  switch (layout.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 24: supported = layout.compression == kUncompressed; break;
    case 16:
    case 32: supported = layout.compression == kUncompressed || layout.compression == kBitFields; break;
    default: return TFailure{"unsupported bit depth " + std::to_string(layout.bitsPerPixel)};
  }
  if (supported) return std::nullopt;
  return TFailure{"unsupported BMP compression " + std::to_string(layout.compression)};
}

// Bytes from the start of one stored row to the next: rows are padded to 4 bytes.
uint64_t RowStride(const BmpLayout& layout) {
  return (static_cast<uint64_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
}

// Where the pixels may start: after the headers and, for bit fields with the
// 40-byte header, the three colour masks that follow it.
uint64_t HeadersEnd(const BmpLayout& layout) {
  const bool masksFollow = layout.infoSize == 40 && layout.compression == kBitFields;
  return kFileHeaderBytes + layout.infoSize + (masksFollow ? 12 : 0);
}

// Every supported encoding is uncompressed, so the file must hold the whole pixel array.
std::optional<TFailure> RefusePlausibility(const BmpLayout& layout, size_t fileBytes) {
  if (auto refused = RefuseImageSize(layout.width, layout.height)) return refused;
  if (auto refused = RefuseEncoding(layout)) return refused;
  if (layout.pixelOffset < HeadersEnd(layout)) return TFailure{"damaged BMP data: pixels start inside the header"};
  if (layout.pixelOffset + RowStride(layout) * static_cast<uint64_t>(layout.height) > fileBytes) {
    return TFailure{"truncated BMP data"};
  }
  if (fileBytes > INT_MAX) return TFailure{"BMP file too large"};
  return std::nullopt;
}

// Palette entries that stb_image reads: the room between the headers and the pixels.
int64_t PaletteEntries(const BmpLayout& layout) {
  const int64_t room = int64_t{layout.pixelOffset} - static_cast<int64_t>(kFileHeaderBytes) - layout.infoSize;
  return std::min<int64_t>(layout.infoSize == 12 ? (room - 12) / 3 : room / 4, 256);
}

// stb_image leaves palette entries that the file does not hold undefined, so a
// pixel naming one is refused as corrupt.
bool IndicesWithinPalette(const BmpLayout& layout, std::span<const uint8_t> file) {
  const uint32_t bits = layout.bitsPerPixel;
  if (bits > 8) return true;
  const int64_t entries = PaletteEntries(layout);
  if (entries < 1) return false;
  if (entries >= int64_t{1} << bits) return true;
  for (int64_t y = 0; y < layout.height; ++y) {
    const uint8_t* row = file.data() + layout.pixelOffset + static_cast<uint64_t>(y) * RowStride(layout);
    for (uint64_t bit = 0; bit < static_cast<uint64_t>(layout.width) * bits; bit += bits) {
      const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      if (index >= entries) return false;
    }
  }
  return true;
}

// Plain 32-bit pixels carry a fourth byte that many writers leave 0; a fourth byte
// that is 0 throughout is padding, not alpha.
bool HasPaddingForAlpha(const BmpLayout& layout, std::span<const uint8_t> file) {
  if (layout.bitsPerPixel != 32 || layout.compression != kUncompressed) return false;
  const size_t pixelBytes = static_cast<size_t>(layout.width * layout.height) * 4;
  const uint8_t* pixels = file.data() + layout.pixelOffset;
  for (size_t i = 3; i < pixelBytes; i += 4) {
    if (pixels[i] != 0) return false;
  }
  return true;
}

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

TFailable<DecodedPicture> DecodeBmp(std::span<const uint8_t> file) {
  const TFailable<BmpLayout> layout = ParseLayout(file);
  if (!layout) return layout.Failure();
  if (auto refused = RefusePlausibility(*layout, file.size())) return *refused;
  if (!IndicesWithinPalette(*layout, file)) return TFailure{"damaged BMP data: colour index beyond the palette"};
  int width = 0, height = 0, channels = 0;
  const std::unique_ptr<stbi_uc, StbFree> rgba(
      stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4));
  if (!rgba || width != layout->width || height != layout->height) return TFailure{"damaged BMP data"};
  DecodedPicture picture;
  picture.pixels = TPixmap(width, height, PixelFormat::RGBA8888);
  std::memcpy(picture.pixels.Row(0), rgba.get(), static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  picture.hasAlpha = channels == 4 && !HasPaddingForAlpha(*layout, file);
  return picture;
}

}  // namespace tessarin
