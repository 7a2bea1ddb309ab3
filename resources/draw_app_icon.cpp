// Paints the application icon, a texture sheet with pictures packed into it, at
// each size given and writes it as OUTPUT_FOLDER/tessarin-SIZE.png:
//
//   draw_app_icon OUTPUT_FOLDER SIZE...
//
// The drawing is made on a 16 x 16 grid, the size of the toolbar icons, and
// scaled: at 16 px and its multiples every edge on a grid line stays sharp.
// Outlines grow with the icon so the large sizes do not look hair-lined.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "icon_canvas.h"
#include "platform/image_io.h"
#include "platform/pixmap.h"

namespace {

using namespace icons;

constexpr float kGrid = 16;
constexpr int kMaxSide = 1024;

// The free part of the sheet shows a checkerboard, as the texture view does
// for transparent pixels; below 48 px its squares would be only noise.
constexpr int kSmallestCheckerboard = 48;

void PaintAppIcon(Icon& icon) {
  const float scale = icon.Side() / kGrid;
  const float edge = std::max(1.0f, icon.Side() / 32.0f);
  auto draw = [&](const Shape& shape, const Tone& tone) { icon.Draw(Scale(shape, scale), tone, edge); };
  auto fill = [&](const Shape& shape, Colour colour) { icon.Fill(Scale(shape, scale), colour); };

  draw(Box(1, 1, 15, 15, 1.5f), palette::kPaper);
  if (icon.Side() >= kSmallestCheckerboard) {
    const Shape checker = [](Vec p) {
      const bool dark = (static_cast<int>(std::floor(p.x)) + static_cast<int>(std::floor(p.y))) % 2 != 0;
      return dark ? -1.0f : 1.0f;
    };
    fill(Intersect(checker, Box(2, 2, 14, 14)), palette::kFold.fill);
  }

  // The packed entries, one grid square apart: a picture, a tall and a small
  // spacer, and a round sprite.
  const Shape picture = Box(3, 3, 10, 9);
  draw(picture, palette::kSky);
  const Shape inside = Grow(picture, -1);
  fill(Intersect(Disc({7.5f, 5}, 1), inside), palette::kSun);
  fill(Intersect(Union({Disc({5, 10}, 3.5f), Disc({9, 10.5f}, 3)}), inside), palette::kHill);
  draw(Box(11, 3, 13, 13), palette::kGreen);
  draw(Box(3, 10, 7, 13), palette::kOrange);
  draw(Disc({9, 11.5f}, 1.5f), palette::kRed);
}

bool WriteIcon(int side, const std::filesystem::path& folder) {
  Icon icon(side);
  PaintAppIcon(icon);
  tessarin::TPixmap pixmap(side, side, tessarin::PixelFormat::RGBA8888);  // starts fully transparent
  icon.CopyTo(pixmap, 0);
  const std::string path = (folder / ("tessarin-" + std::to_string(side) + ".png")).string();
  if (tessarin::WritePng(pixmap, path, 9)) return true;
  std::fprintf(stderr, "draw_app_icon: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SIZE...\n", argc > 0 ? argv[0] : "draw_app_icon");
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "draw_app_icon: cannot create %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  bool ok = true;
  for (int i = 2; i < argc; ++i) {
    const std::string_view text = argv[i];
    int side = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), side);
    if (status != std::errc() || end != text.data() + text.size() || side < 1 || side > kMaxSide) {
      std::fprintf(stderr, "draw_app_icon: not a size from 1 to %d: %s\n", kMaxSide, argv[i]);
      return 1;
    }
    ok = WriteIcon(side, folder) && ok;
  }
  return ok ? 0 : 1;
}
