#include "fonts/freetype_font.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <hb-ft.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "support/latin1.h"

namespace tessarin {
namespace {

// Where row y of a FreeType bitmap starts: a negative pitch stores the rows bottom up.
const unsigned char* BitmapRow(const FT_Bitmap& bitmap, int y) {
  const int pitch = bitmap.pitch;
  const int stored = pitch >= 0 ? y : static_cast<int>(bitmap.rows) - 1 - y;
  return bitmap.buffer + static_cast<ptrdiff_t>(stored) * (pitch >= 0 ? pitch : -pitch);
}

// The coverage of a rendered glyph as an 8-bit alpha pixmap, 255 where it is
// fully covered; one bit a pixel in mono bitmaps, one byte in grey ones.
TPixmap Coverage(const FT_Bitmap& bitmap) {
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  TPixmap coverage(w, h, PixelFormat::Alpha8);
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  for (int y = 0; y < h; ++y) {
    const unsigned char* source = BitmapRow(bitmap, y);
    uint8_t* target = coverage.Row(y);
    for (int x = 0; x < w; ++x) {
      target[x] = mono ? ((source[x >> 3] >> (7 - (x & 7))) & 1) * 255 : source[x];
    }
  }
  return coverage;
}

// A glyph advance in whole pixels, the fraction cut off.
int WholePixels(FT_Pos advance) { return static_cast<int>(advance / 64); }

// A length in 26.6 fixed point rounded to whole pixels, halves away from zero.
int RoundedPixels(long long length) { return static_cast<int>(std::lround(static_cast<double>(length) / 64)); }

// The characters of a UTF-8 text; bytes that are not UTF-8 count as the
// ISO-8859-1 character of their value, as the rest of the program reads them.
std::vector<uint32_t> Characters(const std::string& text) {
  if (auto codes = CodePoints(text)) return *codes;
  return *CodePoints(ToUtf8(text));
}

// FreeType's reads of a font file through a descriptor this code opened, so
// that what was checked to be a regular file is what FreeType reads.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  // A count of 0 asks only whether the offset can be reached.
  if (count == 0) return offset > stream->size ? 1 : 0;
  const ssize_t got = pread(static_cast<int>(stream->descriptor.value), buffer, count, static_cast<off_t>(offset));
  return got < 0 ? 0 : static_cast<unsigned long>(got);
}

// FreeType calls this when the face is done with, or when it could not be made.
void CloseFontFile(FT_Stream stream) {
  close(static_cast<int>(stream->descriptor.value));
  delete stream;
}

// The font file as a FreeType stream; null when it cannot be opened or is not
// a regular file. A pipe or device is refused at once: FreeType opening it by
// name would wait for ever on a pipe without a writer.
FT_Stream OpenFontFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  auto* stream = new FT_StreamRec{};
  stream->descriptor.value = fd;
  stream->size = static_cast<unsigned long>(info.st_size);
  stream->read = ReadFontFile;
  stream->close = CloseFontFile;
  return stream;
}

}  // namespace

TFreeTypeFont::TFreeTypeFont(FreeTypeLibrary library, FreeTypeFace face, bool smooth)
    : library_(std::move(library)),
      face_(std::move(face)),
      shaper_(hb_ft_font_create_referenced(face_.get())),
      smooth_(smooth) {}

std::shared_ptr<TFreeTypeFont> TFreeTypeFont::Open(const std::string& path, int pixelSize, bool smooth) {
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) return nullptr;
  FreeTypeLibrary library(rawLibrary);
  FT_Face rawFace = nullptr;
  FT_Open_Args file{};
  file.flags = FT_OPEN_STREAM;
  file.stream = OpenFontFile(path);
  if (!file.stream) return nullptr;
  // The stream is FreeType's from here: closed and freed with the face, or at once when no face is made.
  if (FT_Open_Face(library.get(), &file, 0, &rawFace) != 0) return nullptr;
  FreeTypeFace face(rawFace);
  if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
  auto font = std::shared_ptr<TFreeTypeFont>(new TFreeTypeFont(std::move(library), std::move(face), smooth));
  font->fname = font->face_->family_name ? font->face_->family_name : "";
  font->sname = font->face_->style_name ? font->face_->style_name : "";
  return font;
}

bool TFreeTypeFont::LoadGlyph(char32_t code, bool render) const {
  FT_Int32 flags = smooth_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
  if (render) flags |= FT_LOAD_RENDER;
  return FT_Load_Char(face_.get(), code, flags) == 0;
}

int TFreeTypeFont::TextWidth(const std::string& text) const {
  long long width = 0;
  for (const uint32_t c : Characters(text)) {
    if (LoadGlyph(c, false)) width += WholePixels(face_->glyph->advance.x);
  }
  return static_cast<int>(std::min<long long>(width, INT_MAX));
}

int TFreeTypeFont::TextHeight() const { return static_cast<int>(face_->size->metrics.height / 64); }

int TFreeTypeFont::Ascender() const { return static_cast<int>(face_->size->metrics.ascender / 64); }

void TFreeTypeFont::DrawText(DrawSurface& surface, const std::string& text, int x, int y) const {
  const int baseline = y + static_cast<int>(face_->size->metrics.ascender / 64);
  int pen = x;
  for (const uint32_t c : Characters(text)) {
    if (!LoadGlyph(c, true)) continue;
    const FT_GlyphSlot slot = face_->glyph;
    if (slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
      surface.DrawCoverage(Coverage(slot->bitmap), pen + slot->bitmap_left, baseline - slot->bitmap_top);
    }
    pen += WholePixels(slot->advance.x);
  }
}

bool TFreeTypeFont::HasGlyph(char32_t code) const { return FT_Get_Char_Index(face_.get(), code) != 0; }

std::optional<TGlyphImage> TFreeTypeFont::Glyph(char32_t code) const {
  if (!LoadGlyph(code, true)) return std::nullopt;
  const FT_GlyphSlot slot = face_->glyph;
  TGlyphImage glyph;
  if (slot->bitmap.width > 0 && slot->bitmap.rows > 0) glyph.coverage = Coverage(slot->bitmap);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.advance = RoundedPixels(slot->advance.x);
  return glyph;
}

// The pair is shaped left to right as the font's own shaping would set it; the
// kerning is what the first glyph's advance gained or lost. A pair that the
// shaping turns into anything but the two characters' own glyphs (a ligature)
// has none.
int TFreeTypeFont::Kerning(char32_t first, char32_t second) const {
  std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
  const uint32_t pair[2] = {first, second};
  hb_buffer_add_utf32(buffer.get(), pair, 2, 0, 2);
  hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(shaper_.get(), buffer.get(), nullptr, 0);
  unsigned int count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
  if (count != 2 || glyphs[0].codepoint != FT_Get_Char_Index(face_.get(), first) ||
      glyphs[1].codepoint != FT_Get_Char_Index(face_.get(), second)) {
    return 0;
  }
  return RoundedPixels(places[0].x_advance - hb_font_get_glyph_h_advance(shaper_.get(), glyphs[0].codepoint));
}

}  // namespace tessarin
