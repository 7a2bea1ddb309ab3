/*
 * Tests TFontLayout and GlyphPixmap against a ReferenceFace opened directly through FreeType.
 * PreviewFontCells paints the character cells onto a canvas, turns cells red for characters that
 * do not fit, and returns a message; with automatic sizing it first measures every advance.
 * GlyphPixmap renders one character into a white RGBA cell with coverage as alpha. LayOutGlyphs
 * adds the 95 printable ASCII characters to a sheet as one animation root with 94 frames.
 * SetFontSize reloads the font at a new size.
 */
#include "fonts/font_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "freetype_reference.h"
#include "platform/software_surface.h"
#include "sheet/pixel_checks.h"

namespace tessarin {
namespace {

constexpr int kPreview = TFontLayout::kPreviewSize;
constexpr uint32_t kBlack = Argb(255, 0, 0, 0);
constexpr uint32_t kRed = Argb(255, 255, 55, 55);

// A failed load is reported as a test failure but still returns the layout, with a null font.
TFontLayout LayoutOf(const std::string& path, int size) {
  TFontLayout layout;
  layout.layoutFont = TMIFont::Load(path, size, TMIFont::SMOOTH);
  layout.fontSize = size;
  EXPECT_TRUE(layout.layoutFont) << path;
  return layout;
}

TEST(FontLayoutTest, AutomaticCellIsTheWidestCharacterByTheLineHeight) {
  TFontLayout layout = LayoutOf(kSans, 26);
  const ReferenceFace reference(kSans, 26);
  SoftwareSurface canvas(kPreview, kPreview);
  // With automatic sizing (true), the advance of each character goes into charWidths, and the cell
  // becomes the widest advance by the line height.
  EXPECT_EQ(layout.PreviewFontCells(canvas, true), "All characters fit in defined cell size.");
  int widest = 0;
  for (char c = 32; c <= 126; ++c) {
    widest = std::max(widest, reference.Advance(c));
    EXPECT_EQ(layout.charWidths[c], reference.Advance(c)) << c;
  }
  EXPECT_EQ(layout.cellWidth, widest);
  EXPECT_EQ(layout.cellHeight, reference.LineHeight());
  EXPECT_EQ(layout.TooBig(), "");
  // Every pixel is something other than red, so no cell was marked.
  EXPECT_EQ(PixelsOtherThan(canvas.Target(), kRed).size(), static_cast<size_t>(kPreview * kPreview));
}

// In DejaVu Sans Bold at 26 pixels %, @, M, W and m are wider than 25: each
// gets a red cell in the preview and is listed in code order.
TEST(FontLayoutTest, CharactersWiderThanATypedCellAreListedAndMarkedRed) {
  TFontLayout layout = LayoutOf(kSansBold, 26);
  layout.cellWidth = 25;
  // The height is exactly the line height, so only the typed width of 25 can be too small.
  layout.cellHeight = ReferenceFace(kSansBold, 26).LineHeight();
  SoftwareSurface canvas(kPreview, kPreview);
  EXPECT_EQ(layout.PreviewFontCells(canvas, false), "Characters too big for cell size: %@MWm");
  EXPECT_EQ(layout.TooBig(), "%@MWm");
  EXPECT_EQ(layout.cellWidth, 25);

  // Cells run 20 to a row of 512 pixels; a red cell leaves its top and left edge black.
  PixelSet red;
  for (const char c : std::string("%@MWm")) {
    // Cells start at code 32, 20 to a row: '%' (37) has index 5, so x is 125 in row 0; 'm' (109)
    // has index 77, so x is 17 * 25 = 425 and y is 3 cell heights.
    const int index = c - 32, x = index % 20 * 25, y = index / 20 * layout.cellHeight;
    // The red fill starts one pixel inside the cell and is 24 by cellHeight - 1, which leaves the
    // top and left edge line black.
    const PixelSet cell = RectPoints(x + 1, y + 1, 24, layout.cellHeight - 1);
    red.insert(cell.begin(), cell.end());
  }
  const PixelSet notRed = PixelsOtherThan(canvas.Target(), kRed);
  PixelSet redOnCanvas = RectPoints(0, 0, kPreview, kPreview);
  for (const auto& point : notRed) redOnCanvas.erase(point);
  // The red pixels on the canvas must be exactly the interiors of these five cells.
  EXPECT_EQ(redOnCanvas, red);
}

TEST(FontLayoutTest, ALineTallerThanTheCellMakesEveryCharacterTooBig) {
  TFontLayout layout = LayoutOf(kSansMono, 16);
  layout.cellWidth = 40;
  // Width 40 would fit, but no line fits in 5 pixels, so all 95 characters are listed.
  layout.cellHeight = 5;
  SoftwareSurface canvas(kPreview, kPreview);
  std::string all;
  for (char c = 32; c <= 126; ++c) all += c;
  EXPECT_EQ(layout.PreviewFontCells(canvas, false), "Characters too big for cell size: " + all);
}

// A glyph cell is white where the glyph reaches with FreeType's coverage as
// alpha, centred in the cell by halves of the advance and the line height, and
// transparent black elsewhere; also in cells larger than the preview.
TEST(FontLayoutTest, GlyphCellAlphaIsTheRenderedCoverage) {
  const struct {
    int size;
    char c;
    int w, h;
  } cases[] = {
      {26, 'g', 26, 30},
      {26, 'W', 14, 20},  // clipped by a cell smaller than the glyph
      {500, 'W', 1000, 620},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.c) + " at " + std::to_string(c.size));
    const FontPtr font = TMIFont::Load(kSans, c.size, TMIFont::SMOOTH);
    const ReferenceFace reference(kSans, c.size);
    const TPixmap glyph = GlyphPixmap(*font, c.c, c.w, c.h);
    // The reference places the top-left of the line box at half the cell minus half the advance
    // and half the line height, the same centring GlyphPixmap must use.
    const TPixmap coverage = reference.Coverage(c.c, c.w / 2 - reference.Advance(c.c) / 2,
                                                c.h / 2 - reference.LineHeight() / 2, c.w, c.h);
    ASSERT_EQ(glyph.Width(), c.w);
    ASSERT_EQ(glyph.Height(), c.h);
    EXPECT_EQ(glyph.Format(), PixelFormat::RGBA8888);
    int partial = 0, beyondPreview = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        const uint32_t alpha = coverage.Row(y)[x];
        // A covered pixel is white with the coverage as alpha; an uncovered pixel is 0.
        ASSERT_EQ(glyph.ReadPixel(x, y), alpha ? (alpha << 24) | 0xFFFFFF : 0) << x << ", " << y;
        partial += alpha > 0 && alpha < 255;
        beyondPreview += alpha > 0 && x >= kPreview;
      }
    }
    // At least one partly covered pixel proves the glyph was anti-aliased.
    EXPECT_GT(partial, 0);
    // Coverage reaches past the preview's width only in the 1000-wide cell, so a glyph cell is not
    // clipped to the preview.
    EXPECT_EQ(beyondPreview > 0, c.w > kPreview);
  }
}

TEST(FontLayoutTest, AFontLoadedWithoutSmoothDrawsWholePixels) {
  // Flag 0 instead of SMOOTH: every drawn pixel must be opaque white, with no partial alpha.
  const FontPtr font = TMIFont::Load(kSans, 26, 0);
  const TPixmap glyph = GlyphPixmap(*font, '@', 26, 30);
  const PixelSet drawn = PixelsOtherThan(glyph, 0);
  EXPECT_FALSE(drawn.empty());
  for (const auto& [x, y] : drawn) EXPECT_EQ(glyph.ReadPixel(x, y), 0xFFFFFFFFu) << x << ", " << y;
}

TEST(FontLayoutTest, OneSetOf95GlyphCellsInCodeOrder) {
  TFontLayout layout = LayoutOf(kSans, 26);
  // FitCells sets cellWidth and cellHeight before the layout, and every entry is then checked
  // against them.
  layout.FitCells();
  const ReferenceFace reference(kSans, 26);
  SilentNotices silent;
  TSheet sheet(silent, 1);
  const RectPtr root = layout.LayOutGlyphs(sheet);
  ASSERT_TRUE(root);
  ASSERT_EQ(sheet.rectList.Count(), 95);
  EXPECT_EQ(root, *sheet.rectList.begin());
  EXPECT_EQ(root->Status(), TRect::ANIMROOT);
  // The frames are codes 33 to 126 in order, so the frame for a code is frames[code - 33].
  std::vector<RectPtr> frames(root->aList.begin(), root->aList.end());
  ASSERT_EQ(frames.size(), 94u);
  int code = 32;
  for (const auto& entry : sheet.rectList) {
    SCOPED_TRACE(code);
    EXPECT_EQ(entry->name, "DejaVu Sans_" + std::to_string(code));
    // charW keeps each character's own advance, apart from the cell size that all entries share.
    EXPECT_EQ(entry->charW, reference.Advance(static_cast<char>(code)));
    EXPECT_EQ(entry->w, layout.cellWidth);
    EXPECT_EQ(entry->h, layout.cellHeight);
    if (code > 32) {
      EXPECT_EQ(frames[code - 33], entry);
      EXPECT_EQ(entry->Parent(), root);
      EXPECT_EQ(entry->Status(), TRect::ANIMFRAME);
    }
    ++code;
  }

  // A second layout on the same sheet gets names ending in _2 and adds another 95 entries.
  const RectPtr second = layout.LayOutGlyphs(sheet);
  ASSERT_TRUE(second);
  EXPECT_EQ(sheet.rectList.Count(), 190);
  EXPECT_EQ(second->name, "DejaVu Sans_32_2");
  EXPECT_EQ(second->aList.Count(), 94);
  EXPECT_EQ((*second->aList.begin())->name, "DejaVu Sans_33_2");
}

TEST(FontLayoutTest, NothingIsLaidOutWithoutAFontOrWithABadCellSize) {
  const struct {
    bool font;
    int w, h;
  } cases[] = {
      {false, 14, 28},
      {true, 0, 28},
      {true, 14, -1},
      {true, TFontLayout::kMaxCellSide + 1, 28},
      {true, 14, TFontLayout::kMaxCellSide + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    TFontLayout layout;
    if (c.font) layout.layoutFont = TMIFont::Load(kSans, 26, TMIFont::SMOOTH);
    layout.cellWidth = c.w;
    layout.cellHeight = c.h;
    SilentNotices silent;
    TSheet sheet(silent, 1);
    EXPECT_EQ(layout.LayOutGlyphs(sheet), nullptr);
    EXPECT_EQ(sheet.rectList.Count(), 0);
  }
}

TEST(FontLayoutTest, ASizeChangeReloadsTheFontOrLosesIt) {
  TFontLayout layout = LayoutOf(kSansBold, 26);
  layout.SetFontSize(40);
  ASSERT_TRUE(layout.layoutFont);
  EXPECT_EQ(layout.layoutFont->size, 40);
  EXPECT_EQ(layout.layoutFont->url, kSansBold);
  EXPECT_EQ(layout.layoutFont->sname, "Bold");

  // Size 0 drops the font and keeps fontSize at 0.
  layout.SetFontSize(0);
  EXPECT_EQ(layout.fontSize, 0);
  EXPECT_EQ(layout.layoutFont, nullptr);
  // A lost font stays lost at a good size; the preview is black without a text.
  layout.SetFontSize(26);
  EXPECT_EQ(layout.layoutFont, nullptr);
  SoftwareSurface canvas(kPreview, kPreview);
  // Without a font the preview returns no message and leaves the canvas all black.
  EXPECT_EQ(layout.PreviewFontCells(canvas, true), "");
  EXPECT_EQ(PixelsOtherThan(canvas.Target(), kBlack), PixelSet{});
  EXPECT_EQ(layout.TooBig(), "");
}

// Typed cell sizes below 1 are raised to 1 by the preview, which then finds
// every character too big.
TEST(FontLayoutTest, PreviewRaisesCellSizesBelowOne) {
  TFontLayout layout = LayoutOf(kSans, 12);
  layout.cellWidth = -3;
  layout.cellHeight = 0;
  SoftwareSurface canvas(kPreview, kPreview);
  // The 34-character prefix is followed by a space, code 32, the first character listed, so the
  // list starts at the lowest code.
  EXPECT_EQ(layout.PreviewFontCells(canvas, false).substr(0, 35), "Characters too big for cell size:  ");
  // The preview writes the raised sizes back into the layout.
  EXPECT_EQ(layout.cellWidth, 1);
  EXPECT_EQ(layout.cellHeight, 1);
}

}  // namespace
}  // namespace tessarin
