// Multipack onto many pages, page by page against the plain packing that packs
// every remaining rectangle on every page, and the bytes of a JSON atlas of
// thousands of pages.
//
//   ./build/pages_bench

#include <benchmark/benchmark.h>

#include <vector>

#include "files/descriptor.h"
#include "layout/atlas_layout.h"
#include "layout/page_packing.h"
#include "layout/reference/plain_page_packing.h"

namespace tessarin {
namespace {

// count rectangles of 16 x 16 onto pages of 16 x 16 without spacing: one a page.
TAtlasOptions OneEachPage() {
  TAtlasOptions options;
  options.size = {16, 16};
  options.spacing = 0;
  options.multipack = true;
  return options;
}

void PagesFirstFit(benchmark::State& state) {
  const std::vector<TTextureSize> sizes(static_cast<size_t>(state.range(0)), TTextureSize{16, 16});
  SilentNotices notices;
  for (auto _ : state) benchmark::DoNotOptimize(PackOntoPages(sizes, OneEachPage(), notices));
  state.counters["pages"] = static_cast<double>(sizes.size());
}
BENCHMARK(PagesFirstFit)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);

void PagesPlain(benchmark::State& state) {
  const std::vector<TTextureSize> sizes(static_cast<size_t>(state.range(0)), TTextureSize{16, 16});
  SilentNotices notices;
  for (auto _ : state) benchmark::DoNotOptimize(reference::PlainPackOntoPages(sizes, OneEachPage(), notices));
  state.counters["pages"] = static_cast<double>(sizes.size());
}
BENCHMARK(PagesPlain)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Mixed sizes, several to a page, onto autoSized pages up to 256 x 256.
void PagesAutoSized(benchmark::State& state) {
  std::vector<TTextureSize> sizes;
  for (int i = 0; i < state.range(0); ++i) sizes.push_back({8 + (i * 37) % 90, 8 + (i * 53) % 70});
  TAtlasOptions options;
  options.autoSize = true;
  options.maxSize = 256;
  options.multipack = true;
  SilentNotices notices;
  size_t pages = 0;
  for (auto _ : state) pages = PackOntoPages(sizes, options, notices)->pages.size();
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(PagesAutoSized)->Arg(20000)->Unit(benchmark::kMillisecond);

// The JSON descriptors of an atlas of 4,000 pages, one spacer each.
void JsonOfManyPages(benchmark::State& state) {
  SilentNotices notices;
  TSheet sheet(notices, 0);
  for (int i = 0; i < state.range(0); ++i) sheet.Create("s" + std::to_string(i), 16, 16, -10, -10);
  const auto layout = LayOut(sheet, OneEachPage());
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const auto& output : DescriptorDocument(sheet, *layout, "/tmp/sheet.png", "json-hash", false).outputs) {
      bytes += output.bytes.size();
    }
  }
  state.counters["pages"] = static_cast<double>(layout->pages.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(JsonOfManyPages)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarin

BENCHMARK_MAIN();
