#include "fonts/font_layout.h"

#include <algorithm>

#include "platform/software_surface.h"

namespace tessarin {
namespace {

std::string Character(int code) { return std::string(1, static_cast<char>(code)); }

// Draws the character white, centred in the cell of w x h whose top-left corner
// is at (x, y); halves are truncated.
void DrawCentred(DrawSurface& surface, const TMIFont& font, int code, int x, int y, int w, int h) {
  const std::string text = Character(code);
  surface.SetColor(255, 255, 255);
  DrawTextStyled(surface, font, text, x + w / 2, y + h / 2, font.TextWidth(text) / 2, font.TextHeight() / 2);
}

}  // namespace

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
  for (int code = kFirstCode; code <= kLastCode && y < kPreviewSize; ++code) {
    const int top = static_cast<int>(y);
    if (IsTooBig(code)) {
      surface.SetColor(255, 55, 55);
      surface.DrawRect(x + 1, top + 1, cellWidth - 1, cellHeight - 1);
    } else {
      DrawCentred(surface, *layoutFont, code, x, top, cellWidth, cellHeight);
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
  std::string characters;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (IsTooBig(code)) characters += Character(code);
  }
  return characters;
}

void TFontLayout::SetFontSize(int size) {
  if (size == fontSize) return;
  fontSize = size;
  if (layoutFont) layoutFont = TMIFont::Load(layoutFont->url, fontSize, TMIFont::SMOOTH);
}

RectPtr TFontLayout::LayOutGlyphs(TSheet& sheet) {
  if (!layoutFont || cellWidth < 1 || cellHeight < 1 || cellWidth > kMaxCellSide || cellHeight > kMaxCellSide) {
    return nullptr;
  }
  MeasureWidths();
  RectPtr root;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const ImagePtr image = TImage::FromPixmap(GlyphPixmap(*layoutFont, code, cellWidth, cellHeight));
    const RectPtr entry =
        sheet.CreateFromImage(image, layoutFont->fname + "_" + std::to_string(code), charWidths[code]);
    if (root) TSheet::LinkFrame(root, entry);
    else root = entry;
  }
  return root;
}

void TFontLayout::FitCells() {
  if (!layoutFont) return;
  cellWidth = 1;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    cellWidth = std::max(cellWidth, layoutFont->TextWidth(Character(code)));
  }
  cellHeight = std::max(1, layoutFont->TextHeight());
}

void TFontLayout::MeasureWidths() {
  for (int code = kFirstCode; code <= kLastCode; ++code) charWidths[code] = layoutFont->TextWidth(Character(code));
}

bool TFontLayout::IsTooBig(int code) const {
  return layoutFont && (layoutFont->TextWidth(Character(code)) > cellWidth || layoutFont->TextHeight() > cellHeight);
}

TPixmap GlyphPixmap(const TMIFont& font, int code, int w, int h) {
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
