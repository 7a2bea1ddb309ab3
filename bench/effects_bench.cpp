// One Apply (ProcessImage, two passes) of each effect with its default settings
// on a 1024 x 1024 RGBA picture, reported in megapixels of the source per second.

#include <benchmark/benchmark.h>

#include <string>

#include "effects/effect_registry.h"
#include "platform/image.h"

namespace tessarin {
namespace {

constexpr int kSide = 1024;

// An opaque disc of varied colour on a transparent ground, so that the effects
// meet both edges and flat areas.
ImagePtr BenchPicture() {
  TPixmap pixmap(kSide, kSide, PixelFormat::RGBA8888);
  const int centre = kSide / 2, radius = kSide * 2 / 5;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const int dx = x - centre, dy = y - centre;
      if (dx * dx + dy * dy <= radius * radius) pixmap.WritePixel(x, y, Argb(255, x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    }
  }
  return TImage::FromPixmap(pixmap);
}

void ApplyEffect(benchmark::State& state, const std::string& name) {
  const ImagePtr picture = BenchPicture();
  const auto effect = CreateEffect(name);
  for (auto _ : state) benchmark::DoNotOptimize(effect->ProcessImage(picture));
  state.counters["MPix/s"] =
      benchmark::Counter(kSide * kSide / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace
}  // namespace tessarin

int main(int argc, char** argv) {
  for (const std::string& name : tessarin::EffectNames()) {
    benchmark::RegisterBenchmark(("Apply/" + name).c_str(), tessarin::ApplyEffect, name)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
