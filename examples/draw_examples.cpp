// Draws the example sprites, the animation strip and the sample project of the
// examples folder, so that every picture there is made by this project:
//   tessarin-examples [FOLDER]   (default: examples)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "files/project_file.h"
#include "platform/image_io.h"
#include "platform/notices.h"
#include "platform/pixmap.h"
#include "sheet/sheet.h"

namespace {

using tessarin::Argb;
using tessarin::PixelFormat;
using tessarin::TPixmap;

// Colour of a pixel centre (px, py), or nothing (transparent) when shade returns 0.
using Shader = std::function<uint32_t(float px, float py)>;

TPixmap Paint(int w, int h, PixelFormat format, const Shader& shade) {
  TPixmap pixmap(w, h, format);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixmap.WritePixel(x, y, shade(x + 0.5f, y + 0.5f));
  }
  return pixmap;
}

uint32_t Coin(float px, float py) {
  const float d = std::hypot(px - 12, py - 12);
  if (d > 11) return 0;
  if (d > 9) return Argb(255, 176, 120, 16);
  const bool shine = px + py < 14 && d > 5;
  return shine ? Argb(255, 255, 244, 160) : Argb(255, 240, 192, 32);
}

uint32_t Heart(float px, float py) {
  const float x = (px - 10) / 9, y = (9 - py) / 9;
  const float f = std::pow(x * x + y * y - 1, 3.0f) - x * x * y * y * y;
  if (f > 0) return 0;
  return f > -0.02f ? Argb(255, 120, 10, 30) : Argb(255, 220, 30, 60);
}

uint32_t Gem(float px, float py) {
  const float d = std::abs(px - 8) / 8 + std::abs(py - 12) / 12;
  if (d > 1) return 0;
  return px < 8 ? Argb(255, 80, 220, 240) : Argb(255, 30, 150, 200);
}

// An opaque tile on pure black corners: the black turns transparent when loaded.
uint32_t Tile(float px, float py) {
  const bool corner = (px < 4 || px > 28) && (py < 4 || py > 28);
  if (corner) return Argb(255, 0, 0, 0);
  const bool mortar = static_cast<int>(py) % 8 == 0 || static_cast<int>(px + (static_cast<int>(py) / 8 % 2) * 8) % 16 == 0;
  return mortar ? Argb(255, 90, 90, 90) : Argb(255, 170, 80, 50);
}

// Frame `frame` of eight of a ball bouncing in a 32 x 32 cell.
uint32_t BallFrame(int frame, float px, float py) {
  const float t = frame / 8.0f;
  const float cy = 24 - 18 * std::sin(t * 3.14159265f);
  const float squash = frame == 0 ? 1.3f : 1.0f;
  const float dx = (px - 16) / (7 * squash), dy = (py - cy) * squash / 7;
  const float d = dx * dx + dy * dy;
  if (d > 1) return 0;
  return d > 0.7f ? Argb(255, 20, 60, 140) : Argb(255, 60, 130, 255);
}

// A project holding the strip cut into its eight frames as one animation set,
// "ball" the root and "ball_2" to "ball_8" its frames, and a spacer beside it.
bool SaveBallProject(const TPixmap& strip, const std::filesystem::path& path) {
  tessarin::SilentNotices notices;
  tessarin::TSheet sheet(notices, 1);
  tessarin::RectPtr root;
  for (int frame = 0; frame < 8; ++frame) {
    auto cell = tessarin::TImage::FromPixmap(strip.Window(frame * 32, 0, 32, 32).Clone());
    auto entry = sheet.CreateFromImage(cell, "ball", 0);
    if (root) tessarin::TSheet::LinkFrame(root, entry);
    else root = entry;
  }
  sheet.Create("ball_shadow_gap", 32, 4, -10, -10)->DoColor(40, 40, 40);
  if (tessarin::SaveProjectFile(sheet, path.string()).complete) return true;
  std::fprintf(stderr, "Cannot write %s\n", path.string().c_str());
  return false;
}

bool Save(const TPixmap& pixmap, const std::filesystem::path& path) {
  if (tessarin::WritePng(pixmap, path.string(), 9)) return true;
  std::fprintf(stderr, "Cannot write %s\n", path.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? argv[1] : "examples";
  const auto sprites = root / "sprites";
  std::filesystem::create_directories(sprites);

  const TPixmap strip = Paint(8 * 32, 32, PixelFormat::RGBA8888,
                              [](float px, float py) { return BallFrame(static_cast<int>(px) / 32, std::fmod(px, 32.0f), py); });
  const bool ok = Save(Paint(24, 24, PixelFormat::RGBA8888, Coin), sprites / "coin.png") &&
                  Save(Paint(20, 18, PixelFormat::RGBA8888, Heart), sprites / "heart.png") &&
                  Save(Paint(16, 24, PixelFormat::RGBA8888, Gem), sprites / "gem.png") &&
                  Save(Paint(32, 32, PixelFormat::RGB888, Tile), sprites / "tile.png") &&
                  Save(strip, root / "ball_strip.png") && SaveBallProject(strip, root / "ball.tsp");
  return ok ? 0 : 1;
}
