// Pivots and nine-slice borders of trimmed, scaled and turned frames, read
// back by each format's own rules: each must still describe the whole picture
// as the engine that reads the format takes it.

#include <gtest/gtest.h>

#include <cmath>

#include "atlas_readers.h"
#include "files/descriptor.h"
#include "files/export.h"
#include "files_fixture.h"
#include "layout/atlas_layout.h"

namespace tessarin {
namespace {

// A w x h picture, transparent but for the box (bx, by, bw, bh).
TPixmap Sprite(int w, int h, int bx, int by, int bw, int bh) {
  // Pixels outside the box stay transparent, and inside it each pixel's colour depends on its x
  // and y, so a misplaced copy would show.
  TPixmap pixmap(w, h, PixelFormat::RGBA8888);
  for (int y = by; y < by + bh; ++y) {
    for (int x = bx; x < bx + bw; ++x) pixmap.WritePixel(x, y, Argb(255, 10 * x, 10 * y, 7));
  }
  return pixmap;
}

// scale repeats the options' scale so that the expected border and padding values can be scaled to
// match.
struct LayoutCase {
  const char* what;
  TAtlasOptions options;
  double scale;
};

// The turned case uses a 64x16 page with MaxRects and rotation allowed; the 14-pixel-high tall
// sprite with its margin can then only fit when turned.
TAtlasOptions Trimmed(double scale, bool rotate) {
  TAtlasOptions options;
  options.size = rotate ? TTextureSize{64, 16} : TTextureSize{128, 128};
  options.trim = true;
  options.scale = scale;
  if (rotate) {
    options.packer = TPacker::MaxRects;
    options.rotate = true;
  }
  return options;
}

class EntryMarksFormatsTest : public FilesTest {
 protected:
  void SetUp() override {
    // Trimmed to its box, so its pivot must stay a fraction of the whole.
    Add("hero", Sprite(12, 10, 3, 2, 6, 5))->pivot = TPivot{0.5, 1};
    // A panel with a transparent margin, which trimming must keep.
    const RectPtr button = Add("button", Sprite(10, 8, 1, 1, 8, 6));
    // Borders and padding are given left, top, right, bottom, the order that Edges reads them back
    // in.
    button->nineSlice = TNineSlice{{2, 3, 4, 1}, TEdges{1, 2, 2, 1}};
    button->pivot = TPivot{0.25, -0.5};
    // Only fits a 16-pixel-high page turned.
    const RectPtr tall = Add("tall", Sprite(6, 14, 0, 1, 6, 12));
    tall->nineSlice = TNineSlice{{1, 2, 3, 4}, std::nullopt};
    tall->pivot = TPivot{0.75, 0.125};
    Add("plain", Sprite(4, 4, 0, 0, 4, 4));
  }
  // Each picture is added under its name straight from its pixmap.
  RectPtr Add(const std::string& name, TPixmap pixels) {
    return sheet.CreateFromImage(TImage::FromPixmap(std::move(pixels)), name, 0);
  }
  // Scales each edge and truncates it toward zero; for example, at scale 2 borders {2, 3, 4, 1}
  // become {4, 6, 8, 2}.
  static std::array<int, 4> Edges(const TEdges& edges, double scale) {
    const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
    return {scaled(edges.left), scaled(edges.top), scaled(edges.right), scaled(edges.bottom)};
  }
};

TEST_F(EntryMarksFormatsTest, EachFormatHoldsWhatItCanForTheWholePicture) {
  const std::vector<LayoutCase> layouts = {
      {"trimmed", Trimmed(1, false), 1},
      {"trimmed and scaled", Trimmed(2, false), 2},
      {"trimmed and turned", Trimmed(1, true), 1},
  };
  struct Holds {
    std::string key;
    bool pivot, borders, padding;
  };
  // Which marks each format's reader can return: pivots, nine-slice borders and nine-patch
  // padding.
  const std::vector<Holds> formats = {{"json-hash", true, true, false},
                                      {"json-array", true, true, false},
                                      {"sparrow", true, false, false},
                                      {"libgdx", false, true, true}};
  for (const auto& layoutCase : layouts) {
    for (const auto& format : formats) {
      SCOPED_TRACE(std::string(layoutCase.what) + " " + format.key);
      TAtlasOptions options = layoutCase.options;
      // The turn direction comes from the format, so each reader sees rotation in the form it
      // understands.
      options.turn = DescriptorTurn(format.key);
      const auto layout = LayOut(sheet, options);
      ASSERT_TRUE(layout);
      const TDescriptorDocument document = DescriptorDocument(sheet, *layout, dir.File("atlas.png"), format.key, false);
      ASSERT_EQ(document.outputs.size(), 1u);
      const TReadAtlas atlas = ReadAtlas(document.outputs[0].bytes, format.key);
      // Exactly one region must come back for each of the four entries.
      ASSERT_EQ(atlas.regions.size(), 4u);
      bool turned = false;
      for (const TReadRegion& region : atlas.regions) {
        SCOPED_TRACE(region.name);
        const RectPtr entry = sheet.FindName(region.name);
        turned = turned || region.turn != TReadTurn::Upright;
        // A pivot must come back as the same fraction of the whole picture even after trimming,
        // scaling or turning. Where the format or the entry has none, no pivot may appear.
        if (format.pivot && entry->pivot) {
          ASSERT_TRUE(region.pivot);
          EXPECT_NEAR((*region.pivot)[0], entry->pivot->x, 1e-12);
          EXPECT_NEAR((*region.pivot)[1], entry->pivot->y, 1e-12);
        } else {
          EXPECT_FALSE(region.pivot);
        }
        const bool slice = entry->nineSlice.has_value();
        // A nine-slice picture is packed whole, so that borders hold on the region itself.
        if (slice) {
          EXPECT_FALSE(region.trim);
        }
        // Borders, and below them padding, must equal the entry's values scaled by the layout's
        // scale, and must be absent whenever the format, or the entry, has none.
        EXPECT_EQ(region.borders, format.borders && slice
                                      ? std::optional(Edges(entry->nineSlice->borders, layoutCase.scale))
                                      : std::nullopt);
        EXPECT_EQ(region.padding, format.padding && slice && entry->nineSlice->padding
                                      ? std::optional(Edges(*entry->nineSlice->padding, layoutCase.scale))
                                      : std::nullopt);
      }
      // Only the turned layout rotates anything, and there at least tall must be turned.
      EXPECT_EQ(turned, options.rotate);
    }
  }
}

TEST_F(EntryMarksFormatsTest, AFormatThatCannotHoldWhatTheSheetHasSaysSoOnce) {
  const std::string tail = "; the descriptor was written without them.";
  // The fixture sheet has pivots, borders and padding, so each note names just the kinds that its
  // format lacks.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"json-hash", "The json-hash format cannot hold nine-patch content padding" + tail},
      {"sparrow", "The sparrow format cannot hold nine-slice borders or nine-patch content padding" + tail},
      {"libgdx", "The libgdx format cannot hold pivots" + tail},
      {"cocos", "The cocos format cannot hold pivots, nine-slice borders or nine-patch content padding" + tail},
  };
  for (const auto& [key, note] : cases) EXPECT_EQ(MarksLeftOutNote(sheet, key), note) << key;

  // Removing the only padding leaves nothing that json-array cannot hold, so no note is given.
  sheet.FindName("button")->nineSlice->padding.reset();
  EXPECT_EQ(MarksLeftOutNote(sheet, "json-array"), std::nullopt);
  // Exporting to libgdx with default options must report the pivot note exactly once in the
  // result's notes.
  const TExportResult result =
      WriteExport(sheet, *LayOut(sheet, TAtlasOptions{}), {dir.File("atlas.png"), "libgdx", ""});
  EXPECT_EQ(result.notes, std::vector<std::string>{"The libgdx format cannot hold pivots" + tail});
  // With every pivot and nine-slice cleared, even cocos has nothing left out.
  for (const auto& entry : sheet.rectList) entry->pivot.reset(), entry->nineSlice.reset();
  EXPECT_EQ(MarksLeftOutNote(sheet, "cocos"), std::nullopt);
}

}  // namespace
}  // namespace tessarin
