// Decodes every PNG of a folder to 8-bit RGBA, once with the decoder the core
// uses (libpng) and once with libspng, to choose between them.
//
//   png_decode_bench FOLDER [benchmark options]
//
// tessarin-bench-workload draws a suitable folder (its sprites/).

#include <benchmark/benchmark.h>
#include <spng.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/image_io.h"

namespace {

std::vector<std::vector<uint8_t>> files;

void LoadFolder(const std::string& folder) {
  std::vector<std::filesystem::path> paths;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    if (item.path().extension() == ".png") paths.push_back(item.path());
  }
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) files.push_back(*tessarin::ReadWholeFile(path.string()));
}

void BM_LibPng(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& file : files) benchmark::DoNotOptimize(tessarin::DecodeImage(file));
  }
}

struct SpngFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// libspng into one RGBA buffer per picture, as the core keeps them (without the core's masking of black).
bool DecodeWithSpng(const std::vector<uint8_t>& file, std::vector<uint8_t>& pixels) {
  std::unique_ptr<spng_ctx, SpngFree> context(spng_ctx_new(0));
  size_t size = 0;
  if (spng_set_png_buffer(context.get(), file.data(), file.size()) != 0 ||
      spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0) {
    return false;
  }
  pixels.resize(size);
  return spng_decode_image(context.get(), pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
}

void BM_LibSpng(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& file : files) {
      std::vector<uint8_t> pixels;
      if (!DecodeWithSpng(file, pixels)) state.SkipWithError("libspng could not decode a file");
      benchmark::DoNotOptimize(pixels.data());
    }
  }
}

BENCHMARK(BM_LibPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibSpng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: png_decode_bench FOLDER [benchmark options]\n";
    return 1;
  }
  LoadFolder(argv[1]);
  argv[1] = argv[0];
  ++argv;
  --argc;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
