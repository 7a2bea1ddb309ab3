/*
 * Opens fonts through FreeType within the allowed sizes, recording the file and size on them.
 */
#include "fonts/mi_font.h"

#include "fonts/freetype_font.h"

namespace tessarin {

FontPtr TMIFont::Load(const std::string& url, int size, int style) {
  if (size < 1 || size > MAXSIZE) return nullptr;
  FontPtr font = TFreeTypeFont::Open(url, size, (style & SMOOTH) != 0);
  if (!font) return nullptr;
  font->url = url;
  font->size = size;
  return font;
}

void DrawTextStyled(DrawSurface& surface, const TMIFont& font, const std::string& text, int x, int y, int handleX,
                    int handleY) {
  // Handle (0, 0) puts the line box's top-left on (x, y).
  font.DrawText(surface, text, x - handleX, y - handleY);
}

}  // namespace tessarin
