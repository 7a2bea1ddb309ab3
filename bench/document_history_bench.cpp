// A step, its undo and its redo on a sheet of 10,000 entries, side by side for
// each kind of step: the history keeps what a step changed, so undo and redo
// should cost about what the step itself costs, whatever the sheet's size.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "document/entry_commands.h"
#include "effects/effect_registry.h"
#include "platform/notices.h"

namespace tessarin {
namespace {

constexpr int kEntries = 10000;

class QuietNotices final : public Notices {
 public:
  void Notice(const std::string&, bool) override {}
  bool Ask(const std::string&) override { return true; }
};

// kEntries pictures of 6 x 4 to 37 x 35 pixels, the middle one selected.
void Fill(TDocument& document) {
  document.AddEntries("Add", [](TSheet& sheet) {
    for (int i = 0; i < kEntries; ++i) {
      TPixmap pixmap(6 + i % 32, 4 + i % 32, PixelFormat::RGBA8888);
      sheet.CreateFromImage(TImage::FromPixmap(pixmap), "e" + std::to_string(i), 0);
    }
  });
  document.Sheet().FindName("e" + std::to_string(kEntries / 2))->selected = 1;
}

using Step = std::function<void(TDocument&)>;

enum Phase { kDo, kUndo, kRedo };

// Times one phase of the step; each iteration does, undoes, redoes and undoes
// it again, so the sheet is the same at the start of every iteration.
void Measure(benchmark::State& state, const Step& step, Phase phase) {
  QuietNotices notices;
  TDocument document(notices, {4096, 4096, 0}, 1);
  Fill(document);
  using Clock = std::chrono::steady_clock;
  const std::function<void()> phases[] = {[&] { step(document); }, [&] { document.Undo(); },
                                          [&] { document.Redo(); }};
  for (auto _ : state) {
    for (int p : {kDo, kUndo, kRedo}) {
      const auto start = Clock::now();
      phases[p]();
      if (p == phase) state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    document.Undo();
  }
}

RectPtr Middle(TDocument& document) { return document.Sheet().FindName("e" + std::to_string(kEntries / 2)); }

const std::pair<const char*, Step> kSteps[] = {
    {"AddSpacer", [](TDocument& d) { d.AddEntries("Add Spacer", [](TSheet& s) { s.Create("s", 8, 8, 0, 0); }); }},
    {"Remove", [](TDocument& d) { d.Remove(Middle(d)); }},
    {"Duplicate", [](TDocument& d) { Duplicate(d, Middle(d)); }},
    {"Move", [](TDocument& d) { d.MoveEntry(Middle(d), -1); }},
    {"Sort", [](TDocument& d) { d.Sort(1); }},
    {"ApplyEffect", [](TDocument& d) { ApplyEffect(d, *CreateEffect("TBoldFilter")); }},
    {"TextureSize", [](TDocument& d) { d.SetTexture("Texture Size", {2048, 4096, 0}); }},
};

}  // namespace
}  // namespace tessarin

int main(int argc, char** argv) {
  using namespace tessarin;
  for (const auto& [name, step] : kSteps) {
    for (auto [phase, phaseName] : {std::pair{kDo, "Do"}, {kUndo, "Undo"}, {kRedo, "Redo"}}) {
      benchmark::RegisterBenchmark((std::string(name) + "/" + phaseName).c_str(), Measure, step, phase)
          ->UseManualTime()
          // A fixed count: a fast undo of a slow step would otherwise run the slow step millions of times.
          ->Iterations(300)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
