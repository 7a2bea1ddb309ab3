#include "fonts/font_layout.h"

#include <algorithm>

#include "platform/software_surface.h"
#include "support/latin1.h"

namespace tessarin {
namespace {

// Draws the character white, centred in the cell of w x h whose top-left corner
// is at (x, y); halves are truncated.
void DrawCentred(DrawSurface& surface, const TMIFont& font, char32_t code, int x, int y, int w, int h) {
  const std::string text = Utf8Of(code);
  surface.SetColor(255, 255, 255);
  DrawTextStyled(surface, font, text, x + w / 2, y + h / 2, font.TextWidth(text) / 2, font.TextHeight() / 2);
}

// White pixels whose alpha is the coverage.
TPixmap WhiteCoverage(const TPixmap& coverage) {
  TPixmap glyph(coverage.Width(), coverage.Height(), PixelFormat::RGBA8888);
  for (int y = 0; y < coverage.Height(); ++y) {
    for (int x = 0; x < coverage.Width(); ++x) {
      const uint32_t alpha = AlphaOf(coverage.ReadPixel(x, y));
      if (alpha != 0) glyph.WritePixel(x, y, (alpha << 24) | 0xFFFFFF);
    }
  }
  return glyph;
}

// A glyph picture and the pen's point in it.
struct TGlyphPicture {
  TPixmap pixels;
  int originX = 0;
  int originY = 0;
};

// The glyph centred in its cell, where the pen stands as DrawCentred puts it.
TGlyphPicture CellPicture(const TMIFont& font, char32_t code, int w, int h) {
  const std::string text = Utf8Of(code);
  return {GlyphPixmap(font, code, w, h), w / 2 - font.TextWidth(text) / 2,
          h / 2 - font.TextHeight() / 2 + font.Ascender()};
}

// The box of the glyph's own pixels; a glyph without any is one transparent
// pixel at the pen, as a picture needs a pixel.
TGlyphPicture TightPicture(const TGlyphImage& glyph) {
  if (glyph.coverage.Empty()) return {TPixmap(1, 1, PixelFormat::RGBA8888), 0, 0};
  return {WhiteCoverage(glyph.coverage), -glyph.left, glyph.top};
}

// The pairs of the characters that the font kerns, in the order of their first, then second character.
std::vector<TKerningPair> KerningPairs(const TMIFont& font, const std::vector<char32_t>& characters) {
  std::vector<TKerningPair> pairs;
  for (const char32_t first : characters) {
    for (const char32_t second : characters) {
      if (const int amount = font.Kerning(first, second); amount != 0) pairs.push_back({first, second, amount});
    }
  }
  return pairs;
}

}  // namespace

std::vector<char32_t> PrintableAscii() {
  std::vector<char32_t> codes;
  for (char32_t code = 32; code <= 126; ++code) codes.push_back(code);
  return codes;
}

std::string TFontLayout::PreviewFontCells(DrawSurface& surface, bool autoSize) {
  surface.SetAlpha(1.0f);
  surface.SetBlend(BlendMode::Alpha);
  surface.SetColor(0, 0, 0);
  surface.DrawRect(0, 0, kPreviewSize, kPreviewSize);
  if (!layoutFont) return "";
  if (autoSize) FitCells();
  cellWidth = std::max(cellWidth, 1);
  cellHeight = std::max(cellHeight, 1);
  MeasureWidths();
  // Cells run like text, row after row; y grows in 64 bits so that no typed cell
  // height can overflow it, and rows below the canvas are not drawn.
  int x = 0;
  long long y = 0;
  for (size_t i = 0; i < characters.size() && y < kPreviewSize; ++i) {
    const int top = static_cast<int>(y);
    if (IsTooBig(characters[i])) {
      surface.SetColor(255, 55, 55);
      surface.DrawRect(x + 1, top + 1, cellWidth - 1, cellHeight - 1);
    } else {
      DrawCentred(surface, *layoutFont, characters[i], x, top, cellWidth, cellHeight);
    }
    x += cellWidth;
    if (x > kPreviewSize - cellWidth) {
      x = 0;
      y += cellHeight;
    }
  }
  const std::string tooBig = TooBig();
  return tooBig.empty() ? "All characters fit in defined cell size." : "Characters too big for cell size: " + tooBig;
}

std::string TFontLayout::TooBig() const {
  std::string text;
  for (const char32_t code : characters) {
    if (IsTooBig(code)) text += Utf8Of(code);
  }
  return text;
}

void TFontLayout::SetFontSize(int size) {
  if (size == fontSize) return;
  fontSize = size;
  if (layoutFont) layoutFont = TMIFont::Load(layoutFont->url, fontSize, TMIFont::SMOOTH);
}

std::vector<char32_t> TFontLayout::Missing() const {
  std::vector<char32_t> missing;
  if (!layoutFont) return missing;
  for (const char32_t code : characters) {
    if (!layoutFont->HasGlyph(code)) missing.push_back(code);
  }
  return missing;
}

RectPtr TFontLayout::LayOutGlyphs(TSheet& sheet) {
  const auto outside = [](int side) { return side < 1 || side > kMaxCellSide; };
  if (!layoutFont || (shape == GlyphShape::Cells && (outside(cellWidth) || outside(cellHeight)))) return nullptr;
  std::vector<char32_t> present;
  for (const char32_t code : characters) {
    if (layoutFont->HasGlyph(code)) present.push_back(code);
  }
  if (present.empty()) return nullptr;
  MeasureWidths();
  const auto metrics = std::make_shared<TFontMetrics>(TFontMetrics{
      layoutFont->size, layoutFont->TextHeight(), layoutFont->Ascender(),
      kerning ? KerningPairs(*layoutFont, present) : std::vector<TKerningPair>{}});
  RectPtr root;
  for (const char32_t code : present) {
    const std::optional<TGlyphImage> glyph = layoutFont->Glyph(code);
    TGlyphPicture picture = shape == GlyphShape::Cells ? CellPicture(*layoutFont, code, cellWidth, cellHeight)
                                                       : TightPicture(glyph ? *glyph : TGlyphImage{});
    const int pictureW = picture.pixels.Width(), pictureH = picture.pixels.Height();
    const RectPtr entry = sheet.CreateFromImage(TImage::FromPixmap(std::move(picture.pixels)),
                                                layoutFont->fname + "_" + std::to_string(code), charWidths[code]);
    entry->glyph = TGlyphMark{code,     picture.originX, picture.originY, glyph ? glyph->advance : charWidths[code],
                              pictureW, pictureH,        metrics};
    if (root) TSheet::LinkFrame(root, entry);
    else root = entry;
  }
  return root;
}

void TFontLayout::FitCells() {
  if (!layoutFont) return;
  cellWidth = 1;
  for (const char32_t code : characters) cellWidth = std::max(cellWidth, layoutFont->TextWidth(Utf8Of(code)));
  cellHeight = std::max(1, layoutFont->TextHeight());
}

void TFontLayout::MeasureWidths() {
  charWidths.clear();
  for (const char32_t code : characters) charWidths[code] = layoutFont->TextWidth(Utf8Of(code));
}

bool TFontLayout::IsTooBig(char32_t code) const {
  return layoutFont && (layoutFont->TextWidth(Utf8Of(code)) > cellWidth || layoutFont->TextHeight() > cellHeight);
}

TPixmap GlyphPixmap(const TMIFont& font, char32_t code, int w, int h) {
  TPixmap pixels(w, h, PixelFormat::RGBA8888);
  pixels.ClearPixels(Argb(255, 0, 0, 0));
  SoftwareSurface canvas(pixels);
  DrawCentred(canvas, font, code, 0, 0, w, h);
  // Drawn white over black, each pixel's blue is the glyph's coverage there.
  TPixmap glyph(w, h, PixelFormat::RGBA8888);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t coverage = BlueOf(pixels.ReadPixel(x, y));
      if (coverage != 0) glyph.WritePixel(x, y, (coverage << 24) | 0xFFFFFF);
    }
  }
  return glyph;
}

}  // namespace tessarin
