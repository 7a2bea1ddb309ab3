// The main window with a large sheet, built on the offscreen platform: the time
// of RefreshSheet(1) (pack, rebuild of the entry list, one repaint of the view)
// and of one hover move onto another entry (hit test, redraw, repaint), for
// 1,000, 10,000 and 100,000 spacers of 8..48 pixels in a 4096 x 4096 texture
// (which holds about 19,000 of them) and for 100,000 in a 16384 x 16384
// texture, which holds them all; spacing 1.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>
#include <memory>
#include <random>

#include "app/main_window.h"
#include "app/tex_area.h"
#include "app/tex_canvas.h"
#include "platform/notices.h"
#include "sheet/recording_notices.h"
#include "common/scripted_requesters.h"

namespace tessarin {
namespace {

// The window of an 800 x 600 main window with `count` spacers in a texture x texture
// texture, packed once.
struct Fixture {
  Fixture(int count, int texture) : window(notices, requesters, TDesktopSize{1366, 768}) {
    window.show();
    std::mt19937 random(1);
    std::uniform_int_distribution<int> side(8, 48);
    for (int i = 0; i < count; ++i) {
      const int w = side(random);
      window.Sheet().Create("s" + std::to_string(i), w, side(random), -10, -10);
    }
    window.TexArea().Resize(texture, texture);
    window.RefreshSheet(1);
    QApplication::processEvents();
  }
  QWidget& Canvas() { return *window.TexArea().View().canvas; }

  RecordingNotices notices;
  ScriptedRequesters requesters;
  TMainWindow window;
};

void Move(QWidget& canvas, const QPoint& at) {
  QMouseEvent event(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&canvas, &event);
}

void BM_RefreshSheet(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    fixture.window.RefreshSheet(1);
    fixture.Canvas().repaint();
  }
  state.counters["packed"] = static_cast<double>(
      std::count_if(fixture.window.Sheet().rectList.begin(), fixture.window.Sheet().rectList.end(),
                    [](const RectPtr& e) { return e->packed != 0; }));
}

void BM_HoverOntoAnotherEntry(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // Two neighbouring entries in the view scrolled to the texture's top-left
  // corner; each move goes to the other one.
  fixture.window.TexArea().Show(0, 0);
  const TSheet& sheet = fixture.window.Sheet();
  RectPtr first = sheet.EntryAt(100, 30), second;
  for (int x = 101; first && !second && x < 400; ++x) {
    RectPtr found = sheet.EntryAt(x, 30);
    if (found && found != first) second = found;
  }
  if (!first || !second) {
    state.SkipWithError("no two neighbouring entries in the view");
    return;
  }
  const QPoint a(first->x + first->w / 2, first->y + first->h / 2), b(second->x + second->w / 2, second->y + second->h / 2);
  bool onFirst = false;
  for (auto _ : state) {
    onFirst = !onFirst;
    Move(fixture.Canvas(), onFirst ? a : b);
    fixture.Canvas().repaint();
  }
}

// Entries, texture side.
void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1000, 4096})->Args({10000, 4096})->Args({100000, 4096})->Args({100000, 16384})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RefreshSheet)->Apply(Sizes);
BENCHMARK(BM_HoverOntoAnotherEntry)->Apply(Sizes);

}  // namespace
}  // namespace tessarin

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
