// Big animation sets: the descriptor of one set of 16,384 frames in every
// format, and attaching 15,000 frames as --attach does beside packing the same
// sheet. After the runs a summary prints each format's time against JSON hash's
// and the attach against the pack: both should stay near 1.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "cli/pack_options.h"
#include "cli/set_commands.h"
#include "files/descriptor.h"
#include "pack/pack_run.h"
#include "platform/notices.h"
#include "sheet/sheet.h"

namespace tessarin {
namespace {

constexpr int kSetFrames = 16384;
constexpr int kAttachedFrames = 15000;

// A packed root named "walk" with kSetFrames packed 4 x 4 frames.
const TSheet& BigSet() {
  static SilentNotices notices;
  static TSheet sheet = [] {
    TSheet made(notices, 1);
    const RectPtr root = made.Create("walk", 4, 4, 0, 0);
    root->packed = 1;
    for (int i = 1; i <= kSetFrames; ++i) {
      const RectPtr frame = made.Create("walk_" + std::to_string(i), 4, 4, (i % 1000) * 4, (i / 1000) * 4);
      frame->packed = 1;
      TSheet::LinkFrame(root, frame);
    }
    return made;
  }();
  return sheet;
}

void BM_DescriptorOfABigSet(benchmark::State& state, const std::string& key) {
  const TSheet& sheet = BigSet();
  for (auto _ : state) benchmark::DoNotOptimize(DescriptorText(sheet, "sheet.png", key, {4096, 4096}));
}

// A root and kAttachedFrames spacers of 8..24 pixels a side, the root last so
// that nothing before it gives a search for it a short cut.
void MakeAttachSheet(TSheet& sheet) {
  std::mt19937 random(1);
  std::uniform_int_distribution<int> side(8, 24);
  for (int i = 0; i < kAttachedFrames; ++i) sheet.Create("f" + std::to_string(i), side(random), side(random), -10, -10);
  sheet.Create("root", 16, 16, -10, -10);
}

void BM_Attach(benchmark::State& state) {
  std::string request = "root=";
  for (int i = 0; i < kAttachedFrames; ++i) request += (i ? ",f" : "f") + std::to_string(i);
  for (auto _ : state) {
    state.PauseTiming();
    SilentNotices notices;
    TSheet sheet(notices, 1);
    MakeAttachSheet(sheet);
    state.ResumeTiming();
    if (RunSetRequest(sheet, {SetRequest::Kind::Attach, request})) state.SkipWithError("attach refused");
  }
}

void BM_PackTheSameSheet(benchmark::State& state) {
  SilentNotices notices;
  TSheet sheet(notices, 1);
  MakeAttachSheet(sheet);
  for (auto _ : state) {
    TAtlas atlas = TAtlas::Create(4096, 4096, 1);
    Pack(sheet, atlas);
  }
}

// Keeps each benchmark's time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

void PrintSummary(const std::map<std::string, double>& times) {
  std::printf("\nagainst json-hash (16,384 frames):\n");
  const double json = times.at("DescriptorOfABigSet/json-hash");
  for (const auto& format : DescriptorFormats()) {
    const auto found = times.find("DescriptorOfABigSet/" + format.key);
    if (found != times.end()) std::printf("  %-10s %.2f\n", format.key.c_str(), found->second / json);
  }
  std::printf("attach of %d frames against packing the same sheet: %.2f\n", kAttachedFrames,
              times.at("Attach") / times.at("PackTheSameSheet"));
}

}  // namespace
}  // namespace tessarin

int main(int argc, char** argv) {
  using namespace tessarin;
  for (const auto& format : DescriptorFormats()) {
    if (format.key == "bmfont") continue;  // a set of frames is no glyph set
    benchmark::RegisterBenchmark(("DescriptorOfABigSet/" + format.key).c_str(), BM_DescriptorOfABigSet, format.key)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("Attach", BM_Attach)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PackTheSameSheet", BM_PackTheSameSheet)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter.times);
  return 0;
}
