// Laying out the 95 glyph cells of DejaVu Sans into a fresh sheet, at the cell
// size fitted to the font, for a small and a large size: the work of "Ok" in
// the font dialog and of one --font in the packer.

#include <benchmark/benchmark.h>

#include "fonts/font_layout.h"
#include "platform/notices.h"

namespace tessarin {
namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void LayOutGlyphs(benchmark::State& state) {
  TFontLayout layout;
  layout.layoutFont = TMIFont::Load(kFont, static_cast<int>(state.range(0)), TMIFont::SMOOTH);
  if (!layout.layoutFont) {
    state.SkipWithError("DejaVu Sans is not installed");
    return;
  }
  layout.FitCells();
  SilentNotices silent;
  for (auto _ : state) {
    TSheet sheet(silent, 1);
    benchmark::DoNotOptimize(layout.LayOutGlyphs(sheet));
  }
  state.SetLabel(std::to_string(layout.cellWidth) + "x" + std::to_string(layout.cellHeight) + " cells");
}

BENCHMARK(LayOutGlyphs)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarin

BENCHMARK_MAIN();
