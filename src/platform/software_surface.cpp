#include "platform/software_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tessarin {
namespace {

uint32_t ClampChannel(int value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }

// a * b / 255 rounded to the nearest integer, for a and b in 0..255.
uint32_t Scale(uint32_t a, uint32_t b) { return (a * b + 127) / 255; }

// Source-over of straight colours: each colour weighted by its share of the
// resulting coverage, so an opaque source replaces and a clear one changes nothing.
uint32_t AlphaOver(uint32_t src, uint32_t dst) {
  const uint32_t sa = AlphaOf(src), da = AlphaOf(dst);
  const uint32_t srcWeight = sa * 255, dstWeight = da * (255 - sa);
  const uint32_t total = srcWeight + dstWeight;
  if (total == 0) return 0;
  auto mix = [&](uint32_t s, uint32_t d) { return (s * srcWeight + d * dstWeight + total / 2) / total; };
  return Argb((total + 127) / 255, mix(RedOf(src), RedOf(dst)), mix(GreenOf(src), GreenOf(dst)),
              mix(BlueOf(src), BlueOf(dst)));
}

// The source colour, weighted by its alpha, added to the destination; clamped at 255.
uint32_t AddClamped(uint32_t src, uint32_t dst) {
  const uint32_t sa = AlphaOf(src);
  auto add = [&](uint32_t s, uint32_t d) { return std::min<uint32_t>(255, d + Scale(s, sa)); };
  return Argb(std::min<uint32_t>(255, AlphaOf(dst) + sa), add(RedOf(src), RedOf(dst)),
              add(GreenOf(src), GreenOf(dst)), add(BlueOf(src), BlueOf(dst)));
}

}  // namespace

SoftwareSurface::SoftwareSurface(int width, int height)
    : SoftwareSurface(TPixmap(width, height, PixelFormat::RGBA8888)) {}

SoftwareSurface::SoftwareSurface(TPixmap target) : target_(std::move(target)) {}

void SoftwareSurface::SetColor(int r, int g, int b) {
  red_ = ClampChannel(r);
  green_ = ClampChannel(g);
  blue_ = ClampChannel(b);
}

void SoftwareSurface::SetAlpha(float alpha) {
  alpha_ = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

void SoftwareSurface::SetOrigin(int x, int y) {
  originX_ = x;
  originY_ = y;
}

uint32_t SoftwareSurface::CurrentSource() const { return Argb(alpha_, red_, green_, blue_); }

void SoftwareSurface::Plot(int x, int y, uint32_t argb) {
  x += originX_;
  y += originY_;
  if (x < 0 || y < 0 || x >= target_.Width() || y >= target_.Height()) return;
  const uint32_t dst = target_.ReadPixel(x, y);
  target_.WritePixel(x, y, blend_ == BlendMode::Additive ? AddClamped(argb, dst) : AlphaOver(argb, dst));
}

void SoftwareSurface::DrawRect(int x, int y, int w, int h) {
  // Clip first, so a huge rectangle costs only the pixels it covers; the far
  // edges are summed in 64 bits so that no size can overflow.
  const int left = std::max(x, -originX_), top = std::max(y, -originY_);
  const auto right = std::min<long long>(static_cast<long long>(x) + std::max(0, w), target_.Width() - originX_);
  const auto bottom = std::min<long long>(static_cast<long long>(y) + std::max(0, h), target_.Height() - originY_);
  const uint32_t source = CurrentSource();
  for (int row = top; row < bottom; ++row) {
    for (int col = left; col < right; ++col) Plot(col, row, source);
  }
}

void SoftwareSurface::DrawLine(int x1, int y1, int x2, int y2) {
  // Bresenham over all octants; the loop plots the end point before it stops.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
  const uint32_t source = CurrentSource();
  int error = dx + dy;
  for (;;) {
    Plot(x1, y1, source);
    if (x1 == x2 && y1 == y2) return;
    const int doubled = 2 * error;
    if (doubled >= dy) error += dy, x1 += stepX;
    if (doubled <= dx) error += dx, y1 += stepY;
  }
}

void SoftwareSurface::DrawImage(const TImage& image, int x, int y) {
  const TPixmap& pixels = image.Lock();
  for (int row = 0; row < pixels.Height(); ++row) {
    for (int col = 0; col < pixels.Width(); ++col) {
      const uint32_t p = pixels.ReadPixel(col, row);
      Plot(x + col, y + row,
           Argb(Scale(AlphaOf(p), alpha_), Scale(RedOf(p), red_), Scale(GreenOf(p), green_), Scale(BlueOf(p), blue_)));
    }
  }
}

void SoftwareSurface::DrawCoverage(const TPixmap& coverage, int x, int y) {
  for (int row = 0; row < coverage.Height(); ++row) {
    for (int col = 0; col < coverage.Width(); ++col) {
      const uint32_t covered = Scale(AlphaOf(coverage.ReadPixel(col, row)), alpha_);
      if (covered != 0) Plot(x + col, y + row, Argb(covered, red_, green_, blue_));
    }
  }
}

}  // namespace tessarin
