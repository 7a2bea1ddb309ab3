// Pack runs (Clear, then FindFirstFit and PlaceRect for every entry) with the
// plain first-fit scan and with TAtlas side by side, on five workloads; after the
// runs a summary prints the time of each, the speed-up and whether both placed
// every entry at the same spot. stb_rect_pack packs the same rectangles, grown
// by the spacing, as the peer to measure TAtlas against (its skyline places
// them elsewhere; only its time is compared).

#include <benchmark/benchmark.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <cstdint>
#include <cstdio>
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

const std::vector<Workload>& Workloads() {
  static const std::vector<Workload> workloads = {
      {"W1", 4096, 1, Drawn(10000, 8, 48)},
      {"W2", 4096, 1, SortedByArea(Drawn(3000, 16, 128))},
      {"W3", 2048, 1, Drawn(500, 16, 128)},
      {"W4", 256, 1, std::vector<Size>(95, Size{14, 28})},
      {"W5", 16384, 1, Drawn(10, 8, 48)},
  };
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
    std::printf("\n%-4s %14s %14s %10s %16s %12s %12s\n", "", "plain scan ms", "TAtlas ms", "speed-up",
                "same placements", "stb ms", "TAtlas/stb");
    for (const Workload& workload : Workloads()) {
      const auto plain = milliseconds_.find("Pack/" + workload.name + "/plain");
      const auto fast = milliseconds_.find("Pack/" + workload.name + "/fast");
      const auto stb = milliseconds_.find("Pack/" + workload.name + "/stb");
      if (plain == milliseconds_.end() || fast == milliseconds_.end() || stb == milliseconds_.end()) continue;
      const bool same = Digests()[workload.name + "/plain"] == Digests()[workload.name + "/fast"];
      std::printf("%-4s %14.3f %14.3f %9.1fx %16s %12.3f %11.1fx\n", workload.name.c_str(), plain->second,
                  fast->second, plain->second / fast->second, same ? "yes" : "NO", stb->second,
                  fast->second / stb->second);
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
