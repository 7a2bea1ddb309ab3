#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <gtest/gtest.h>

#include <string>

#include "platform/pixmap.h"

namespace tessarin {

inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
inline const std::string kSans = kDejaVu + "DejaVuSans.ttf";
inline const std::string kSansBold = kDejaVu + "DejaVuSans-Bold.ttf";
inline const std::string kSansMono = kDejaVu + "DejaVuSansMono.ttf";

// A face opened straight through FreeType, as the reference that the fonts
// layer is checked against: advances from FreeType's advance table, and glyphs
// rendered anti-aliased with the default hinting.
class ReferenceFace {
 public:
  ReferenceFace(const std::string& path, int size) {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    EXPECT_EQ(FT_New_Face(library_, path.c_str(), 0, &face_), 0) << path;
    EXPECT_EQ(FT_Set_Pixel_Sizes(face_, 0, size), 0);
  }
  ~ReferenceFace() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  ReferenceFace(const ReferenceFace&) = delete;
  ReferenceFace& operator=(const ReferenceFace&) = delete;

  // The hinted advance of a character from the advance table, truncated to whole pixels.
  int Advance(char c) const {
    FT_Fixed advance = 0;
    EXPECT_EQ(FT_Get_Advance(face_, FT_Get_Char_Index(face_, static_cast<unsigned char>(c)), FT_LOAD_DEFAULT,
                             &advance),
              0);
    return static_cast<int>(advance / 65536);  // 16.16 pixels
  }
  int LineHeight() const { return static_cast<int>(face_->size->metrics.height / 64); }
  int Ascender() const { return static_cast<int>(face_->size->metrics.ascender / 64); }

  // The anti-aliased coverage of a character drawn with the top-left of its
  // line box at (x, y), written as alpha into a w x h alpha pixmap.
  TPixmap Coverage(char c, int x, int y, int w, int h) const {
    EXPECT_EQ(FT_Load_Char(face_, static_cast<unsigned char>(c), FT_LOAD_RENDER), 0);
    const FT_GlyphSlot slot = face_->glyph;
    TPixmap pixels(w, h, PixelFormat::Alpha8);
    const int left = x + slot->bitmap_left, top = y + Ascender() - slot->bitmap_top;
    for (int row = 0; row < static_cast<int>(slot->bitmap.rows); ++row) {
      for (int col = 0; col < static_cast<int>(slot->bitmap.width); ++col) {
        const int px = left + col, py = top + row;
        if (px >= 0 && py >= 0 && px < w && py < h) {
          pixels.Row(py)[px] = slot->bitmap.buffer[row * slot->bitmap.pitch + col];
        }
      }
    }
    return pixels;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace tessarin
