#pragma once

#include <array>
#include <iosfwd>
#include <memory>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/png_chunks.h"
#include "support/failable.h"

namespace tessarin {

// The largest width or height of a picture that is read or made.
inline constexpr int kMaxImageSide = 16384;

// Loads a PNG, JPEG or BMP file with the default image settings: pictures
// without alpha are held as 32-bit RGBA with their pure black pixels made
// transparent (see MaskBlack). Null when the file cannot be read as a picture.
ImagePtr LoadImage(const std::string& path);

// The picture of the file as it is, black pixels of one without alpha left
// opaque: what a game engine draws from it. Null when it cannot be read.
ImagePtr LoadImageAsIs(const std::string& path);

// The same as LoadImage for a whole stream of PNG, JPEG or BMP bytes.
ImagePtr LoadImage(std::istream& in);
// The same for the whole file in memory, with the reason when it holds no
// picture ("not a PNG, JPEG or BMP file", "truncated PNG data").
TFailable<ImagePtr> DecodeImage(std::span<const uint8_t> file);

// Reads one PNG that starts at the stream's position and leaves the stream just
// after its IEND chunk, so the bytes after it can be read next. Default image
// settings as LoadImage. Null on any error (the stream position is then unspecified).
ImagePtr ReadPngImage(std::istream& in);
// ReadPngImage in two steps, so that the decoding can run elsewhere: the bytes
// of the PNG at the stream's position (nothing when they are not a PNG's, the
// stream position then unspecified), and the picture they hold (null when
// they cannot be decoded).
std::optional<PngFile> ReadPngBytes(std::istream& in);
ImagePtr DecodePngImage(const PngFile& file);

// Writes a pixmap as an 8-bit PNG in the colour type that fits its format (grey,
// RGB or RGBA; the alpha format is written as RGBA) at a zlib level clamped to 0..9.
// False when anything could not be written.
bool WritePng(const TPixmap& pixmap, std::ostream& out, int level);
bool WritePng(const TPixmap& pixmap, const std::string& path, int level);

// A PNG encoded in memory: its header fields and its compressed rows, one zlib
// stream held in one piece or, when parts of it were compressed apart, in several.
class TEncodedPng {
 public:
  // Shared, so that an encoder can keep pieces to use again; never changed once made.
  struct Piece {
    std::shared_ptr<uint8_t[]> bytes;
    size_t size = 0;
  };

  TEncodedPng(std::array<uint8_t, 13> header, std::unique_ptr<uint8_t[]> stream, size_t size) : header_(header) {
    stream_.push_back({std::move(stream), size});
  }
  TEncodedPng(std::array<uint8_t, 13> header, std::vector<Piece> stream)
      : header_(header), stream_(std::move(stream)) {}
  // Writes the whole PNG file at the stream's position; false when the stream failed.
  bool WriteTo(std::ostream& out) const;
  // Names the program that made the file in a "Software" text chunk right after the header.
  void SetSoftware(std::string software) { software_ = std::move(software); }

 private:
  std::array<uint8_t, 13> header_;
  std::string software_;  // empty: no text chunk
  std::vector<Piece> stream_;  // the zlib stream of the filtered rows, piece after piece
};

// The "Software" text of the PNG file at path when a text chunk right after its
// header holds it (as TEncodedPng::SetSoftware writes it); empty otherwise.
std::string PngSoftware(const std::string& path);

// Encodes a pixmap that is not needed afterwards as WritePng would write it.
// One made WithSpareBytes of at least its height, in 8-bit grey, RGB or RGBA,
// is filtered in its own storage, so a large texture costs no second copy:
// its pixels, and those of every pixmap that shares them, are spent. Nothing
// for an empty pixmap or when the compressor cannot be made.
std::optional<TEncodedPng> EncodePngSpending(TPixmap pixmap, int level);

// The default for pictures without alpha: a 32-bit RGBA copy in which each pure
// black pixel is transparent with the truncated mean colour of its non-black
// neighbours (of up to eight; black when none) and every other pixel is opaque.
TPixmap MaskBlack(const TPixmap& opaque);
// The same on an RGBA8888 pixmap, in its own pixels.
void MaskBlackInPlace(TPixmap& rgba);

}  // namespace tessarin
