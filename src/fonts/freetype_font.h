#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <memory>
#include <string>

#include "fonts/mi_font.h"

namespace tessarin {

// Owners of FreeType's handles, so that a face never outlives its library and
// every early return frees what was made.
struct FreeTypeLibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FreeTypeLibrary = std::unique_ptr<std::remove_pointer_t<FT_Library>, FreeTypeLibraryDeleter>;
using FreeTypeFace = std::unique_ptr<std::remove_pointer_t<FT_Face>, FreeTypeFaceDeleter>;
struct HarfBuzzFontDeleter {
  void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
using HarfBuzzFont = std::unique_ptr<hb_font_t, HarfBuzzFontDeleter>;

// A TMIFont on a FreeType face. Each font has a library of its own: FreeType
// libraries are not shared between threads, and a font then needs nothing
// global.
class TFreeTypeFont final : public TMIFont {
 public:
  // The face of the file at path at a pixel size; null when FreeType cannot read it.
  static std::shared_ptr<TFreeTypeFont> Open(const std::string& path, int pixelSize, bool smooth);

  int TextWidth(const std::string& text) const override;
  int TextHeight() const override;
  int Ascender() const override;
  void DrawText(DrawSurface& surface, const std::string& text, int x, int y) const override;
  bool HasGlyph(char32_t code) const override;
  std::optional<TGlyphImage> Glyph(char32_t code) const override;
  int Kerning(char32_t first, char32_t second) const override;

 private:
  TFreeTypeFont(FreeTypeLibrary library, FreeTypeFace face, bool smooth);
  // Loads the glyph of a character into the face's slot, rendered when render is
  // set; false when the face cannot give it.
  bool LoadGlyph(char32_t code, bool render) const;

  FreeTypeLibrary library_;
  FreeTypeFace face_;  // declared after the library, so destroyed before it
  HarfBuzzFont shaper_;  // holds a reference of the face, so destroyed before it
  bool smooth_;
};

}  // namespace tessarin
