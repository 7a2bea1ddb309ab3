// Pack runs (Clear, then FindFirstFit and PlaceRect for every entry) with the
// plain first-fit scan and with TAtlas side by side, on five workloads, and on
// the sizes of real sprites in the order given when TESSARIN_SPRITE_SIZES names
// a file of "W H" lines (bench/supertux_sprites.py --sizes); after the
// runs a summary prints the time of each, the speed-up and whether both placed
// every entry at the same spot. stb_rect_pack packs the same rectangles, grown
// by the spacing, as the peer to measure TAtlas against (its skyline places
// them elsewhere; only its time is compared).

#include <benchmark/benchmark.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pack/atlas.h"
#include "pack/pack_run.h"
#include "pack/reference/plain_atlas.h"
#include "platform/notices.h"
#include "sheet/sheet.h"

namespace tessarin {
namespace {

struct Size {
  int w, h;
};

struct Workload {
  std::string name;
  std::string what;
  int texture;
  int spacing;
  std::vector<Size> entries;
};

// count entries of lo..hi x lo..hi, width then height drawn from std::mt19937 seeded 1.
std::vector<Size> Drawn(int count, int lo, int hi) {
  std::mt19937 random(1);
  std::uniform_int_distribution<int> side(lo, hi);
  std::vector<Size> entries;
  for (int i = 0; i < count; ++i) {
    const int w = side(random);
    entries.push_back({w, side(random)});
  }
  return entries;
}

// The entries in the order Sort Rects by area leaves them, largest first.
std::vector<Size> SortedByArea(const std::vector<Size>& entries) {
  SilentNotices notices;
  TSheet sheet(notices, 1);
  for (size_t i = 0; i < entries.size(); ++i) sheet.Create(std::to_string(i), entries[i].w, entries[i].h, -10, -10);
  SortSheet(sheet, 0);
  std::vector<Size> sorted;
  for (const RectPtr& entry : sheet.rectList) sorted.push_back({entry->w, entry->h});
  return sorted;
}

// The sizes listed in the file TESSARIN_SPRITE_SIZES names; none without it.
std::vector<Size> SpriteSizes() {
  std::vector<Size> sizes;
  const char* file = std::getenv("TESSARIN_SPRITE_SIZES");
  if (!file) return sizes;
  std::ifstream in(file);
  for (Size size{}; in >> size.w >> size.h;) sizes.push_back(size);
  return sizes;
}

std::vector<Workload> MakeWorkloads() {
  std::vector<Workload> workloads = {
      {"W1", "10,000 spacers of 8..48 px into 4096 x 4096", 4096, 1, Drawn(10000, 8, 48)},
      {"W2", "3,000 spacers of 16..128 px sorted by area, 4096 x 4096", 4096, 1, SortedByArea(Drawn(3000, 16, 128))},
      {"W3", "500 spacers of 16..128 px into 2048 x 2048", 2048, 1, Drawn(500, 16, 128)},
      {"W4", "95 spacers of 14 x 28 px into 256 x 256", 256, 1, std::vector<Size>(95, Size{14, 28})},
      {"W5", "10 spacers of 8..48 px into 16384 x 16384", 16384, 1, Drawn(10, 8, 48)},
  };
  if (std::vector<Size> sprites = SpriteSizes(); !sprites.empty()) {
    const std::string what = std::to_string(sprites.size()) + " sprite sizes in file order into 4096 x 4096";
    workloads.push_back({"W6", what, 4096, 1, std::move(sprites)});
  }
  return workloads;
}

const std::vector<Workload>& Workloads() {
  static const std::vector<Workload> workloads = MakeWorkloads();
  return workloads;
}

// A digest of where a run put each entry, to tell whether two runs agree.
uint64_t PackRun(auto& atlas, const std::vector<Size>& entries) {
  atlas.Clear();
  uint64_t digest = 1469598103934665603u;
  for (const Size& size : entries) {
    TRect r;
    r.x = r.y = -10;
    r.w = size.w, r.h = size.h;
    if (atlas.FindFirstFit(r)) atlas.PlaceRect(r);
    digest = (digest ^ static_cast<uint32_t>(r.x * 65536 + r.y)) * 1099511628211u;
  }
  return digest;
}

std::map<std::string, uint64_t>& Digests() {
  static std::map<std::string, uint64_t> digests;
  return digests;
}

template <typename Atlas>
void RunPack(benchmark::State& state, const Workload& workload, const char* kind) {
  Atlas atlas = Atlas::Create(workload.texture, workload.texture, workload.spacing);
  uint64_t digest = 0;
  for (auto _ : state) benchmark::DoNotOptimize(digest = PackRun(atlas, workload.entries));
  Digests()[workload.name + "/" + kind] = digest;
  state.counters["entries"] = static_cast<double>(workload.entries.size());
}

// stb_rect_pack over the workload's rectangles, each grown by the spacing.
void RunStb(benchmark::State& state, const Workload& workload) {
  std::vector<stbrp_node> nodes(static_cast<size_t>(workload.texture));
  std::vector<stbrp_rect> rects(workload.entries.size());
  int packed = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < rects.size(); ++i) {
      rects[i] = stbrp_rect{};
      rects[i].w = workload.entries[i].w + workload.spacing;
      rects[i].h = workload.entries[i].h + workload.spacing;
    }
    stbrp_context context;
    stbrp_init_target(&context, workload.texture, workload.texture, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    packed = 0;
    for (const stbrp_rect& rect : rects) packed += rect.was_packed ? 1 : 0;
    benchmark::DoNotOptimize(packed);
  }
  state.counters["packed"] = packed;
}

// The console report, keeping each benchmark's time per run for the summary.
class TimingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) milliseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintSummary() const {
    std::printf("\n%-4s %14s %14s %10s %16s %12s %12s  %s\n", "", "plain scan ms", "TAtlas ms", "speed-up",
                "same placements", "stb ms", "TAtlas/stb", "workload");
    for (const Workload& workload : Workloads()) {
      const auto plain = milliseconds_.find("Pack/" + workload.name + "/plain");
      const auto fast = milliseconds_.find("Pack/" + workload.name + "/fast");
      const auto stb = milliseconds_.find("Pack/" + workload.name + "/stb");
      if (plain == milliseconds_.end() || fast == milliseconds_.end() || stb == milliseconds_.end()) continue;
      const bool same = Digests()[workload.name + "/plain"] == Digests()[workload.name + "/fast"];
      std::printf("%-4s %14.3f %14.3f %9.1fx %16s %12.3f %11.2fx  %s\n", workload.name.c_str(), plain->second,
                  fast->second, plain->second / fast->second, same ? "yes" : "NO", stb->second,
                  fast->second / stb->second, workload.what.c_str());
    }
  }

 private:
  std::map<std::string, double> milliseconds_;
};

}  // namespace
}  // namespace tessarin

int main(int argc, char** argv) {
  using namespace tessarin;
  for (const Workload& workload : Workloads()) {
    const std::string name = "Pack/" + workload.name;
    benchmark::RegisterBenchmark((name + "/plain").c_str(), RunPack<reference::PlainAtlas>, workload, "plain")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/fast").c_str(), RunPack<TAtlas>, workload, "fast")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/stb").c_str(), RunStb, workload)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  TimingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
