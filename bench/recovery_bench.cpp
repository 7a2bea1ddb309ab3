// A 10,000-entry document kept for recovery: the time the window's thread
// spends taking the snapshot, beside the time the writer's thread spends
// writing it (every picture encoded as a PNG), which the window never waits for.
// Pictures of 16 x 16, each of its own colours.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "document/recovery_file.h"
#include "platform/notices.h"

namespace tessarin {
namespace {

constexpr int kEntries = 10000;

TDocument& FilledDocument() {
  static SilentNotices notices;
  static TDocument document(notices, {4096, 4096, 0}, 1);
  if (document.Sheet().rectList.Empty()) {
    document.AddEntries("Add", [](TSheet& sheet) {
      for (int i = 0; i < kEntries; ++i) {
        TPixmap pixels(16, 16, PixelFormat::RGBA8888);
        pixels.ClearPixels(0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8));
        sheet.CreateFromImage(TImage::FromPixmap(pixels), "e" + std::to_string(i), 0);
      }
    });
  }
  return document;
}

void Snapshot(benchmark::State& state) {
  const TDocument& document = FilledDocument();
  for (auto _ : state) benchmark::DoNotOptimize(SnapshotForRecovery(document));
}

void Write(benchmark::State& state) {
  const TRecoveryState snapshot = SnapshotForRecovery(FilledDocument());
  const std::string path = (std::filesystem::temp_directory_path() / "tessarin-recovery-bench.tsr").string();
  for (auto _ : state) benchmark::DoNotOptimize(WriteRecoveryFile(snapshot, path));
  std::filesystem::remove(path);
}

BENCHMARK(Snapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(Write)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarin

BENCHMARK_MAIN();
