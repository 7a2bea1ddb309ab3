/*
 * Groups prepared pictures whose pixels are identical so that each group can be packed once. A
 * hash over size, format and each row's bytes narrows the candidates, and a full comparison
 * decides. Only Width() times bytes per pixel of each row is hashed and compared.
 */
#include "layout/identical_pictures.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace tessarin {
namespace {

size_t Combined(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

size_t RowBytes(const TPixmap& pixels) { return static_cast<size_t>(pixels.Width()) * BytesPerPixel(pixels.Format()); }

size_t PictureHash(const TPreparedPicture& picture) {
  size_t hash = Combined(std::hash<int>{}(picture.w), std::hash<int>{}(picture.h));
  const TPixmap& pixels = picture.pixels;
  // Spacers without pixels hash by size alone, in line with SamePixels, which treats two empty
  // pictures of one size as equal.
  if (pixels.Empty()) return hash;
  hash = Combined(hash, std::hash<int>{}(static_cast<int>(pixels.Format())));
  for (int y = 0; y < pixels.Height(); ++y) {
    const std::string_view row(reinterpret_cast<const char*>(pixels.Row(y)), RowBytes(pixels));
    hash = Combined(hash, std::hash<std::string_view>{}(row));
  }
  return hash;
}

bool SamePixels(const TPreparedPicture& a, const TPreparedPicture& b) {
  if (a.w != b.w || a.h != b.h || a.pixels.Empty() != b.pixels.Empty()) return false;
  if (a.pixels.Empty()) return true;
  if (a.pixels.Format() != b.pixels.Format()) return false;
  for (int y = 0; y < a.pixels.Height(); ++y) {
    if (std::memcmp(a.pixels.Row(y), b.pixels.Row(y), RowBytes(a.pixels)) != 0) return false;
  }
  return true;
}

}  // namespace

std::vector<size_t> FirstIdentical(const std::vector<TPreparedPicture>& pictures) {
  std::vector<size_t> first(pictures.size());
  std::unordered_multimap<size_t, size_t> byHash;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const size_t hash = PictureHash(pictures[i]);
    first[i] = i;
    const auto [from, to] = byHash.equal_range(hash);
    for (auto it = from; it != to; ++it) {
      // Hashes can collide, so each earlier group head with this hash is compared in full. Only
      // heads are in the map, so a match is the first identical picture.
      if (SamePixels(pictures[it->second], pictures[i])) {
        first[i] = it->second;
        break;
      }
    }
    if (first[i] == i) byHash.emplace(hash, i);
  }
  return first;
}

}  // namespace tessarin
