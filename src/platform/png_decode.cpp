#include <cstring>
#include <string>

#include "platform/image_decoders.h"
#include "platform/png_chunks.h"
#include "platform/png_support.h"

namespace tessarin {
namespace {

// Deflate turns at most about 1032 bytes into one compressed byte (a 258-byte
// match coded in two bits), so image data shorter than the picture's pixel bytes
// divided by this cannot hold the picture.
constexpr uint64_t kMaxDeflateRatio = 1032;
// Largest ancillary chunk (text, colour profile) libpng may allocate or inflate.
constexpr png_alloc_size_t kMaxAncillaryChunkBytes = png_alloc_size_t{8} << 20;

int ChannelsOf(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_PALETTE: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 0;
  }
}

// The bit depths the PNG format allows for each colour type.
bool IsAllowedBitDepth(int colourType, int bitDepth) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case PNG_COLOR_TYPE_PALETTE: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    default: return bitDepth == 8 || bitDepth == 16;
  }
}

// Refuses what libpng cannot read and image data too short to inflate to the
// picture, before anything is allocated for it.
std::optional<TFailure> RefusePlausibility(const PngFile& file) {
  const PngHeader& header = file.header;
  const int channels = ChannelsOf(header.colourType);
  if (channels == 0) return TFailure{"unsupported PNG colour type " + std::to_string(header.colourType)};
  if (!IsAllowedBitDepth(header.colourType, header.bitDepth)) {
    return TFailure{"unsupported bit depth " + std::to_string(header.bitDepth)};
  }
  if (auto refused = RefuseImageSize(header.width, header.height)) return refused;
  const uint64_t pixelBits = uint64_t{header.width} * header.height * static_cast<uint64_t>(channels * header.bitDepth);
  if (file.imageDataBytes * kMaxDeflateRatio < pixelBits / 8) {
    return TFailure{"too little PNG image data for " + SizeText(header.width, header.height) + " pixels"};
  }
  return std::nullopt;
}

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > reader->size - reader->position) png_error(png, "unexpected end of data");
  std::memcpy(out, reader->data + reader->position, length);
  reader->position += length;
}

// Reads the chunks before the image data and sets libpng up to deliver 8-bit
// RGBA, opaque where the picture has no alpha; returns whether it has. The
// rows then go straight into the pixmap the picture is kept in. May leave by longjmp.
bool PrepareRead(png_structp png, png_infop info, MemoryReader* reader) {
  png_set_read_fn(png, reader, ReadFromMemory);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, kMaxAncillaryChunkBytes);
  png_read_info(png, info);
  const bool hasAlpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                        png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);  // palette and low-bit grey to 8 bits, tRNS to an alpha channel
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // alpha for pictures without it
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t expectedRowBytes = size_t{png_get_image_width(png, info)} * 4;
  if (png_get_rowbytes(png, info) != expectedRowBytes) png_error(png, "unexpected row layout");
  return hasAlpha;
}

}  // namespace

TFailable<DecodedPicture> DecodePng(const PngFile& file) {
  if (auto refused = RefusePlausibility(file)) return *refused;
  PngReadHandle handle;
  if (!handle.Valid()) return TFailure{"out of memory"};
  const auto damaged = [&handle] { return TFailure{"damaged PNG data: " + handle.Message()}; };
  MemoryReader reader{file.bytes.data(), file.bytes.size(), 0};
  DecodedPicture picture;
  const bool prepared = RunPngStep(handle.png, [&] {
    picture.hasAlpha = PrepareRead(handle.png, handle.info, &reader);
    return true;
  });
  if (!prepared) return damaged();
  picture.pixels =
      TPixmap(static_cast<int>(file.header.width), static_cast<int>(file.header.height), PixelFormat::RGBA8888);
  std::vector<png_bytep> rows = PngRowPointers(picture.pixels);
  const bool read = RunPngStep(handle.png, [&] {
    png_read_image(handle.png, rows.data());
    png_read_end(handle.png, nullptr);
    return true;
  });
  if (!read) return damaged();
  return picture;
}

}  // namespace tessarin
