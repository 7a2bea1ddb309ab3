#include "icon_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace icons {

namespace {

// Samples per pixel along each axis. They sit at the centres of a regular
// grid, so an edge on a whole pixel coordinate never splits a pixel.
constexpr int kSamples = 6;
constexpr float kSampleWeight = 1.0f / (kSamples * kSamples);
constexpr float kEdgeContrast = 1.4f;

template <typename F>
void ForEachPixel(int side, F f) {
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) f(x, y);
}

template <typename F>
void ForEachSample(int x, int y, F f) {
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) f(Vec{x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples});
}

}  // namespace

void Icon::Clear(const Shape& shape, float gap) {
  ForEachPixel(side_, [&](int x, int y) {
    float covered = 0;
    ForEachSample(x, y, [&](Vec p) { covered += shape(p) < gap ? kSampleWeight : 0; });
    float* p = At(x, y);
    for (int channel = 0; channel < 4; ++channel) p[channel] *= 1 - covered;
  });
}

void Icon::CopyTo(tessarin::TPixmap& target, int left) const {
  ForEachPixel(side_, [&](int x, int y) {
    const float* p = At(x, y);
    const auto alpha = static_cast<uint32_t>(std::lround(std::clamp(p[3], 0.0f, 1.0f) * 255));
    if (alpha == 0) return;
    auto channel = [&](float c) { return static_cast<uint32_t>(std::lround(std::clamp(c / p[3], 0.0f, 255.0f))); };
    target.WritePixel(left + x, y, tessarin::Argb(alpha, channel(p[0]), channel(p[1]), channel(p[2])));
  });
}

void Icon::Paint(const Shape& shape, Colour fill, Colour edge, float edgeWidth) {
  ForEachPixel(side_, [&](int x, int y) {
    float edgeShare = 0, fillShare = 0;
    ForEachSample(x, y, [&](Vec p) {
      const float d = shape(p);
      if (d <= 0) (d > -edgeWidth ? edgeShare : fillShare) += kSampleWeight;
    });
    const float raw = edgeShare + fillShare;
    if (raw <= 0) return;
    // A slightly steeper ramp than plain coverage: at 16 px a wide soft edge
    // looks blurred, a one-pixel ramp still takes the stairs off curves.
    const float cover = std::clamp((raw - 0.5f) * kEdgeContrast + 0.5f, 0.0f, 1.0f);
    edgeShare *= cover / raw;
    fillShare *= cover / raw;
    float* p = At(x, y);
    p[0] = edge.r * edgeShare + fill.r * fillShare + p[0] * (1 - cover);
    p[1] = edge.g * edgeShare + fill.g * fillShare + p[1] * (1 - cover);
    p[2] = edge.b * edgeShare + fill.b * fillShare + p[2] * (1 - cover);
    p[3] = cover + p[3] * (1 - cover);
  });
}

}  // namespace icons
