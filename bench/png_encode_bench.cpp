// Encodes one texture as a PNG: as one deflate pass (the encoder of project
// pictures) and in bands on all cores, at zlib levels 5 (libdeflate's 2), 6, 7
// and 9 (its 3, 4 and 6), to choose the texture's level. Each run reports the
// PNG's size.
//
//   png_encode_bench TEXTURE.png [benchmark options]
//
// tessarin-pack draws a suitable texture from the workload of bench/pack_speed.sh.

#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>

#include "platform/image_io.h"
#include "platform/png_encode_bands.h"

namespace {

tessarin::TPixmap texture;

double PngBytes(const std::optional<tessarin::TEncodedPng>& png) {
  std::ostringstream out;
  if (png) png->WriteTo(out);
  return static_cast<double>(out.str().size());
}

// As the texture was encoded before bands: filtered in its own storage, whose
// spare bytes make room for the filter bytes; the copy it spends is made untimed.
void BM_OnePass(benchmark::State& state) {
  std::optional<tessarin::TEncodedPng> png;
  for (auto _ : state) {
    state.PauseTiming();
    tessarin::TPixmap copy = tessarin::TPixmap::WithSpareBytes(texture.Width(), texture.Height(), texture.Format(),
                                                               static_cast<size_t>(texture.Height()));
    copy.Paste(texture, 0, 0);
    state.ResumeTiming();
    png = tessarin::EncodePngSpending(std::move(copy), static_cast<int>(state.range(0)));
  }
  state.counters["bytes"] = PngBytes(png);
}

void BM_Bands(benchmark::State& state) {
  std::optional<tessarin::TEncodedPng> png;
  for (auto _ : state) png = tessarin::EncodePngInBands(texture, static_cast<int>(state.range(0)));
  state.counters["bytes"] = PngBytes(png);
}

// CPU time is the whole process's, the bands' threads included.
BENCHMARK(BM_OnePass)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Bands)->Arg(5)->Arg(6)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::cerr << "usage: png_encode_bench TEXTURE.png [benchmark options]\n";
    return 2;
  }
  const tessarin::ImagePtr image = tessarin::LoadImage(argv[1]);
  if (!image) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  texture = image->Lock().Clone();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
