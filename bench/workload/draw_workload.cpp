// Draws the packing benchmark's workload into a folder: 2,000 PNG sprites of
// 16..256 pixels a side (most RGBA with soft edges, some RGB, a few paletted or
// grey, a few interlaced) and a project of 10,000 spacers of 8..48 pixels a
// side. The same seed always draws the same files.
//
//   tessarin-bench-workload FOLDER

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "files/project_file.h"
#include "sheet/sheet.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kSpacers = 10000;

// One drawn picture as libpng takes it: h rows of w pixels, ChannelsOf(colourType) bytes each,
// with no padding between rows.
struct Sprite {
  int w, h, colourType;
  bool interlaced;
  std::vector<uint8_t> bytes;  // rows of 1, 3 or 4 bytes a pixel
};

// Smaller sprites are more common, as in game art: side = 16 + 240 u^3.
int Side(std::mt19937& random) {
  // u lies in [0, 1), so the side is 16..255; u = 0.5 gives 16 + 240 x 0.125 = 46.
  const double u = std::uniform_real_distribution<double>(0, 1)(random);
  return 16 + static_cast<int>(240 * u * u * u);
}

int ChannelsOf(int colourType) {
  // Palette and grey pictures take one byte a pixel at bit depth 8.
  return colourType == PNG_COLOR_TYPE_RGBA ? 4 : colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
}

// A shaded blob: colour gradients with a little noise, and for RGBA an
// elliptic shape whose alpha falls off softly towards its edge.
Sprite Draw(std::mt19937& random, int colourType, bool interlaced) {
  // Braced initialisers run left to right, so the width is always drawn before the height and a
  // seed gives the same sizes.
  Sprite s{Side(random), Side(random), colourType, interlaced, {}};
  const int channels = ChannelsOf(colourType);
  std::uniform_int_distribution<int> byte(0, 255), noise(-6, 6);
  const int base[3] = {byte(random), byte(random), byte(random)};
  s.bytes.resize(static_cast<size_t>(s.w) * s.h * channels);
  uint8_t* out = s.bytes.data();
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      // Pixel centres map to -1..1, so r is 0 at the middle and 1 on the ellipse touching the
      // sprite's sides; corners reach about 1.41, and the clamps absorb the negative shade there.
      const double dx = (x + 0.5) / s.w * 2 - 1, dy = (y + 0.5) / s.h * 2 - 1;
      const double r = std::sqrt(dx * dx + dy * dy);
      const int shade = static_cast<int>(96 * (1 - r));
      // A one-channel picture keeps only the first channel, so its palette index or grey level
      // follows x.
      for (int c = 0; c < std::min(channels, 3); ++c) {
        const int gradient = c == 0 ? x * 64 / s.w : c == 1 ? y * 64 / s.h : (x + y) * 32 / (s.w + s.h);
        *out++ = static_cast<uint8_t>(std::clamp(base[c] / 2 + shade + gradient + noise(random), 0, 255));
      }
      // Opaque up to r = 0.75, then falling to 0 at r = 1: r = 0.9 gives 102.
      if (channels == 4) *out++ = static_cast<uint8_t>(std::clamp(static_cast<int>((1 - r) * 4 * 255), 0, 255));
    }
  }
  return s;
}

bool WriteSprite(const Sprite& s, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on an error in any later call, and the structures and file are freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, s.w, s.h, 8, s.colourType, s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette(256);
  // Index i maps to (i, 255 - i, 128); the palette is set only for paletted sprites.
  for (int i = 0; i < 256; ++i) palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), 128};
  if (s.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), 256);
  png_write_info(png, info);
  std::vector<png_bytep> rows(s.h);
  const size_t rowBytes = static_cast<size_t>(s.w) * ChannelsOf(s.colourType);
  for (int y = 0; y < s.h; ++y) rows[y] = const_cast<png_bytep>(s.bytes.data() + y * rowBytes);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A failed flush on close counts as a failed write.
  return std::fclose(file) == 0;
}

int ColourType(int pick) {
  // pick is 0..99: 70 RGBA, 20 RGB, 5 paletted, 5 grey in every hundred.
  if (pick < 70) return PNG_COLOR_TYPE_RGBA;
  if (pick < 90) return PNG_COLOR_TYPE_RGB;
  return pick < 95 ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_GRAY;
}

bool DrawSprites(const std::filesystem::path& folder, std::mt19937& random) {
  std::filesystem::create_directories(folder);
  for (int i = 0; i < kSprites; ++i) {
    // The type, then the interlace flag (1 in 50), then the picture draw from one generator, so
    // this order fixes every file.
    const int colourType = ColourType(static_cast<int>(random() % 100));
    const bool interlaced = random() % 50 == 0;
    char name[32];
    std::snprintf(name, sizeof name, "sprite%04d.png", i);
    if (!WriteSprite(Draw(random, colourType, interlaced), (folder / name).string())) return false;
  }
  return true;
}

bool DrawSpacerProject(const std::string& path, std::mt19937& random) {
  tessarin::SilentNotices notices;
  tessarin::TSheet sheet(notices, 1);
  std::uniform_int_distribution<int> side(8, 48);
  for (int i = 0; i < kSpacers; ++i) {
    const int w = side(random), h = side(random);
    sheet.Create("gap" + std::to_string(i), w, h, -10, -10);
  }
  return tessarin::SaveProjectFile(sheet, path).complete;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tessarin-bench-workload FOLDER\n";
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  // One generator for both parts: the spacers' sizes depend on every draw made for the sprites
  // before them.
  std::mt19937 random(2024);
  // If the sprites fail, the spacer project is not written.
  if (!DrawSprites(folder / "sprites", random) || !DrawSpacerProject((folder / "spacers.tsp").string(), random)) {
    std::cerr << "could not write the workload into " << folder << '\n';
    return 1;
  }
  return 0;
}
