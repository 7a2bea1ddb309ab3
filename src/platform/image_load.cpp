/*
 * Turns files, streams and in-memory bytes into images. Each entry point gets the bytes and checks
 * for the PNG signature, then the JPEG or BMP magic bytes, and decodes through the shared
 * decoders. Every entry point except LoadImageAsIs then applies the default settings, which mask
 * black in pictures without alpha. A PNG read from a stream goes to ReadPngChunks after its eight
 * signature bytes, while JPEG and BMP streams are read to their end. Failures carry their reason
 * in TFailable until the public functions turn them into null.
 */
#include <algorithm>
#include <array>
#include <initializer_list>
#include <istream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/image_decoders.h"
#include "platform/image_io.h"
#include "platform/png_chunks.h"

namespace tessarin {
namespace {

// ReadRest grows the buffer by these 65536 bytes for each read and trims it back to what actually
// arrived.
constexpr size_t kReadBlock = size_t{1} << 16;

using Signature = std::array<uint8_t, 8>;

// Reads up to 8 bytes; returns how many arrived.
size_t ReadSignature(std::istream& in, Signature& signature) {
  in.read(reinterpret_cast<char*>(signature.data()), static_cast<std::streamsize>(signature.size()));
  return static_cast<size_t>(in.gcount());
}

// A short read never matches, even when the bytes that did arrive begin the signature.
bool IsPngSignature(const Signature& head, size_t length) { return length == head.size() && head == kPngSignature; }

bool StartsWith(std::span<const uint8_t> file, std::initializer_list<uint8_t> prefix) {
  return file.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), file.begin());
}

// Appends the rest of the stream to bytes.
void ReadRest(std::istream& in, std::vector<uint8_t>& bytes) {
  // The loop ends once a read reaches the end or fails; a 70000-byte rest takes two reads, of
  // 65536 and then 4464 bytes.
  while (in) {
    const size_t old = bytes.size();
    bytes.resize(old + kReadBlock);
    in.read(reinterpret_cast<char*>(bytes.data() + old), static_cast<std::streamsize>(kReadBlock));
    bytes.resize(old + static_cast<size_t>(in.gcount()));
  }
}

TFailable<DecodedPicture> DecodeJpegOrBmp(std::span<const uint8_t> file) {
  if (StartsWith(file, {0xFF, 0xD8, 0xFF})) return DecodeJpeg(file);
  if (StartsWith(file, {'B', 'M'})) return DecodeBmp(file);
  // This is checked after the magic bytes, so an empty input gets its own reason instead of the
  // generic one.
  if (file.empty()) return TFailure{"empty file"};
  return TFailure{"not a PNG, JPEG or BMP file"};
}

// The default image settings: pictures without alpha get their black pixels masked,
// in the decoded pixels themselves, so a picture costs one buffer of its size.
TFailable<ImagePtr> WithDefaultSettings(TFailable<DecodedPicture> picture) {
  if (!picture) return picture.Failure();
  if (!picture->hasAlpha) MaskBlackInPlace(picture->pixels);
  return TImage::FromPixmap(std::move(picture->pixels));
}

TFailable<ImagePtr> DecodePngChunks(const TFailable<PngFile>& png) {
  if (!png) return png.Failure();
  return WithDefaultSettings(DecodePng(*png));
}

}  // namespace

std::string SizeText(int64_t width, int64_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// Refuses a side below 1 or above kMaxImageSide: 0 x 10 fails as without pixels and 16385 x 1 as
// too large. The sizes are taken as int64_t, so a header's unsigned values are judged without
// narrowing.
std::optional<TFailure> RefuseImageSize(int64_t width, int64_t height) {
  if (width < 1 || height < 1) return TFailure{"picture without pixels (" + SizeText(width, height) + ")"};
  if (width > kMaxImageSide || height > kMaxImageSide) {
    return TFailure{"picture too large (" + SizeText(width, height) + "; at most " + std::to_string(kMaxImageSide) +
                    " pixels a side)"};
  }
  return std::nullopt;
}

ImagePtr LoadImage(const std::string& path) {
  const TFailable<std::vector<uint8_t>> file = ReadWholeFile(path);
  return file ? DecodeImage(*file).ValueOr(nullptr) : nullptr;
}

namespace {

TFailable<DecodedPicture> DecodeAny(std::span<const uint8_t> file) {
  // Chunk reading starts after the signature, as it does for streams, whose signature
  // ReadSignature has already consumed.
  if (file.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), file.begin())) {
    const TFailable<PngFile> png = ReadPngChunks(file.subspan(kPngSignature.size()));
    if (!png) return png.Failure();
    return DecodePng(*png);
  }
  return DecodeJpegOrBmp(file);
}

}  // namespace

TFailable<ImagePtr> DecodeImage(std::span<const uint8_t> file) { return WithDefaultSettings(DecodeAny(file)); }

ImagePtr LoadImageAsIs(const std::string& path) {
  const TFailable<std::vector<uint8_t>> file = ReadWholeFile(path);
  if (!file) return nullptr;
  TFailable<DecodedPicture> picture = DecodeAny(*file);
  // Unlike DecodeImage, this skips WithDefaultSettings, so black pixels of a picture without alpha
  // stay opaque.
  return picture ? TImage::FromPixmap(std::move(picture->pixels)) : nullptr;
}

ImagePtr LoadImage(std::istream& in) {
  Signature head{};
  const size_t headLength = ReadSignature(in, head);
  if (IsPngSignature(head, headLength)) return DecodePngChunks(ReadPngChunks(in)).ValueOr(nullptr);
  // The bytes already taken by ReadSignature go back at the front, so the JPEG or BMP decoder sees
  // the whole file; a 3-byte stream gives a 3-byte buffer and nothing more to read.
  std::vector<uint8_t> file(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(headLength));
  ReadRest(in, file);
  return WithDefaultSettings(DecodeJpegOrBmp(file)).ValueOr(nullptr);
}

std::optional<PngFile> ReadPngBytes(std::istream& in) {
  Signature head{};
  const size_t headLength = ReadSignature(in, head);
  if (!IsPngSignature(head, headLength)) return std::nullopt;
  TFailable<PngFile> png = ReadPngChunks(in);
  if (!png) return std::nullopt;
  return std::move(*png);
}

ImagePtr DecodePngImage(const PngFile& file) { return WithDefaultSettings(DecodePng(file)).ValueOr(nullptr); }

ImagePtr ReadPngImage(std::istream& in) {
  const std::optional<PngFile> png = ReadPngBytes(in);
  return png ? DecodePngImage(*png) : nullptr;
}

}  // namespace tessarin
