#include <algorithm>
#include <array>
#include <fstream>
#include <initializer_list>
#include <istream>
#include <vector>

#include "platform/image_decoders.h"
#include "platform/image_io.h"
#include "platform/png_chunks.h"

namespace tessarin {
namespace {

constexpr size_t kReadBlock = size_t{1} << 16;

using Signature = std::array<uint8_t, 8>;

// Reads up to 8 bytes; returns how many arrived.
size_t ReadSignature(std::istream& in, Signature& signature) {
  in.read(reinterpret_cast<char*>(signature.data()), static_cast<std::streamsize>(signature.size()));
  return static_cast<size_t>(in.gcount());
}

bool IsPngSignature(const Signature& head, size_t length) { return length == head.size() && head == kPngSignature; }

bool StartsWith(std::span<const uint8_t> file, std::initializer_list<uint8_t> prefix) {
  return file.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), file.begin());
}

// Appends the rest of the stream to bytes.
void ReadRest(std::istream& in, std::vector<uint8_t>& bytes) {
  while (in) {
    const size_t old = bytes.size();
    bytes.resize(old + kReadBlock);
    in.read(reinterpret_cast<char*>(bytes.data() + old), static_cast<std::streamsize>(kReadBlock));
    bytes.resize(old + static_cast<size_t>(in.gcount()));
  }
}

std::optional<DecodedPicture> DecodeJpegOrBmp(std::span<const uint8_t> file) {
  if (StartsWith(file, {0xFF, 0xD8, 0xFF})) return DecodeJpeg(file);
  if (StartsWith(file, {'B', 'M'})) return DecodeBmp(file);
  return std::nullopt;
}

// The default image settings: pictures without alpha get their black pixels masked.
ImagePtr WithDefaultSettings(std::optional<DecodedPicture> picture) {
  if (!picture) return nullptr;
  return TImage::FromPixmap(picture->hasAlpha ? std::move(picture->pixels) : MaskBlack(picture->pixels));
}

}  // namespace

ImagePtr LoadImage(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  return LoadImage(in);
}

ImagePtr LoadImage(std::istream& in) {
  Signature head{};
  const size_t headLength = ReadSignature(in, head);
  if (IsPngSignature(head, headLength)) return WithDefaultSettings(DecodePngAfterSignature(in));
  std::vector<uint8_t> file(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(headLength));
  ReadRest(in, file);
  return WithDefaultSettings(DecodeJpegOrBmp(file));
}

ImagePtr ReadPngImage(std::istream& in) {
  Signature head{};
  const size_t headLength = ReadSignature(in, head);
  if (!IsPngSignature(head, headLength)) return nullptr;
  return WithDefaultSettings(DecodePngAfterSignature(in));
}

}  // namespace tessarin
