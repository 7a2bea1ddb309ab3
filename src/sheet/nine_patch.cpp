#include "sheet/nine_patch.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/paths.h"

namespace tessarin {
namespace {

constexpr uint32_t kMark = Argb(255, 0, 0, 0);

// One edge of the border: where it lies and how it is named in a failure.
struct TBorderEdge {
  const char* name;
  bool horizontal;  // a row (top, bottom) rather than a column (left, right)
  bool far;         // the bottom row or the right column
};

// A run of marks along an edge, in the picture's coordinates without the border.
struct TMarkRun {
  int first = 0;
  int end = 0;  // one past the last mark
};

std::string Hex(uint32_t argb) {
  static const char* digits = "0123456789abcdef";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += digits[(argb >> shift) & 0xF];
  return text;
}

// The run of marks along the edge; nothing when there is none. A failure when
// a pixel is neither a mark nor transparent, or the marks make several runs.
TFailable<std::optional<TMarkRun>> ReadEdge(const TPixmap& marked, const TBorderEdge& edge) {
  const int length = (edge.horizontal ? marked.Width() : marked.Height()) - 2;
  const int across = edge.far ? (edge.horizontal ? marked.Height() : marked.Width()) - 1 : 0;
  std::optional<TMarkRun> run;
  for (int i = 0; i < length; ++i) {
    const int x = edge.horizontal ? i + 1 : across, y = edge.horizontal ? across : i + 1;
    const uint32_t pixel = marked.ReadPixel(x, y);
    if (AlphaOf(pixel) == 0) continue;
    if (pixel != kMark) {
      return TFailure{"the border pixel at (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Hex(pixel) +
                      " with alpha " + std::to_string(AlphaOf(pixel)) +
                      ", neither transparent nor black: a nine-patch has a border of one pixel holding only black "
                      "marks"};
    }
    if (run && run->end != i) return TFailure{"the marks on its " + std::string(edge.name) + " edge are not one run"};
    if (!run) run = TMarkRun{i, i};
    run->end = i + 1;
  }
  return run;
}

// The distances of a run from both ends of an edge of that length.
std::pair<int, int> Margins(const TMarkRun& run, int length) { return {run.first, length - run.end}; }

TEdges EdgesOf(const TMarkRun& across, const TMarkRun& down, int w, int h) {
  const auto [left, right] = Margins(across, w);
  const auto [top, bottom] = Margins(down, h);
  return {left, top, right, bottom};
}

TPixmap WithoutBorder(const TPixmap& marked) {
  TPixmap inner(marked.Width() - 2, marked.Height() - 2, marked.Format());
  inner.Paste(marked.Window(1, 1, inner.Width(), inner.Height()), 0, 0);
  return inner;
}

}  // namespace

bool IsNinePatchFile(const std::string& path) {
  std::string name = FileName(path);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.size() > 6 && name.ends_with(".9.png");
}

std::string NinePatchEntryName(const std::string& name) {
  return name.ends_with(".9") ? name.substr(0, name.size() - 2) : name;
}

TFailable<TNinePatch> ReadNinePatch(const TPixmap& marked) {
  if (marked.Width() < 3 || marked.Height() < 3) {
    return TFailure{"a nine-patch needs a picture inside its one-pixel border, and this one is " +
                    std::to_string(marked.Width()) + " x " + std::to_string(marked.Height())};
  }
  const TBorderEdge edges[] = {{"top", true, false}, {"left", false, false}, {"bottom", true, true},
                               {"right", false, true}};
  std::optional<TMarkRun> runs[4];
  for (int i = 0; i < 4; ++i) {
    auto run = ReadEdge(marked, edges[i]);
    if (!run) return run.Failure();
    runs[i] = *run;
  }
  for (int i = 0; i < 2; ++i) {
    if (!runs[i]) return TFailure{"it has no stretch marks on its " + std::string(edges[i].name) + " edge"};
  }
  const int w = marked.Width() - 2, h = marked.Height() - 2;
  TNineSlice slice{EdgesOf(*runs[0], *runs[1], w, h), std::nullopt};
  if (runs[2] || runs[3]) slice.padding = EdgesOf(runs[2].value_or(*runs[0]), runs[3].value_or(*runs[1]), w, h);
  return TNinePatch{TImage::FromPixmap(WithoutBorder(marked)), slice};
}

}  // namespace tessarin
