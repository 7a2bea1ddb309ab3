#include "cli/font_glyphs.h"

#include "fonts/font_layout.h"

namespace tessarin {
namespace {

// Lays out one font; false, after a notice, when it cannot be.
bool AddFont(TSheet& sheet, const std::string& path, const PackOptions& options, Notices& notices) {
  TFontLayout layout;
  layout.fontSize = options.fontSize;
  layout.layoutFont = TMIFont::Load(path, options.fontSize, TMIFont::SMOOTH);
  if (!layout.layoutFont) {
    notices.Notice("Could not load font: " + path, false);
    return false;
  }
  if (options.cell) {
    layout.cellWidth = options.cell->width;
    layout.cellHeight = options.cell->height;
  } else {
    layout.FitCells();
  }
  if (!layout.LayOutGlyphs(sheet)) {
    notices.Notice("Glyph cells of " + std::to_string(layout.cellWidth) + "x" + std::to_string(layout.cellHeight) +
                       " are larger than " + std::to_string(TFontLayout::kMaxCellSide) + " pixels: " + path,
                   false);
    return false;
  }
  if (const std::string tooBig = layout.TooBig(); !tooBig.empty()) {
    notices.Notice(path + ": Characters too big for cell size: " + tooBig, false);
  }
  return true;
}

}  // namespace

bool AddFontGlyphs(TSheet& sheet, const PackOptions& options, Notices& notices) {
  for (const auto& path : options.fonts) {
    if (!AddFont(sheet, path, options, notices)) return false;
  }
  return true;
}

}  // namespace tessarin
