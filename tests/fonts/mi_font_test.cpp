/*
 * Loads DejaVu fonts through TMIFont::Load and checks three things: the family and style names
 * read from each file, widths and line height against a FreeType reference face at several sizes,
 * and a null result for files or sizes that cannot be used. Each test loads its own fonts, so the
 * tests share no state.
 */
#include "fonts/mi_font.h"

#include <gtest/gtest.h>

#include <numeric>

#include "common/temp_dir.h"
#include "freetype_reference.h"

namespace tessarin {
namespace {

TEST(MIFontTest, NamesComeFromTheFontFile) {
  const struct {
    std::string path, fname, sname;
  } cases[] = {
      {kSans, "DejaVu Sans", "Book"},
      {kSansBold, "DejaVu Sans", "Bold"},
      {kSansMono, "DejaVu Sans Mono", "Book"},
  };
  for (const auto& c : cases) {
    const FontPtr font = TMIFont::Load(c.path, 18, TMIFont::SMOOTH);
    ASSERT_TRUE(font) << c.path;
    EXPECT_EQ(font->fname, c.fname);
    EXPECT_EQ(font->sname, c.sname);
    EXPECT_EQ(font->url, c.path);
    EXPECT_EQ(font->size, 18);
  }
}

// Every character's width is FreeType's advance cut to whole pixels, a text's
// width the sum of those, and the line height the face's at that size.
TEST(MIFontTest, MeasuresMatchFreeType) {
  for (const int size : {9, 26, 64}) {
    SCOPED_TRACE(size);
    const FontPtr font = TMIFont::Load(kSans, size, TMIFont::SMOOTH);
    ASSERT_TRUE(font);
    const ReferenceFace reference(kSans, size);
    std::string all;
    int sum = 0;
    // The printable ASCII range, 95 characters from space to tilde, each measured alone and then
    // all together.
    for (char c = 32; c <= 126; ++c) {
      EXPECT_EQ(font->TextWidth(std::string(1, c)), reference.Advance(c)) << c;
      all += c;
      sum += reference.Advance(c);
    }
    EXPECT_EQ(font->TextWidth(all), sum);
    // An empty string must measure zero, with no padding added.
    EXPECT_EQ(font->TextWidth(""), 0);
    EXPECT_EQ(font->TextHeight(), reference.LineHeight());
  }
}

TEST(MIFontTest, WhatCannotBeLoadedGivesNoFont) {
  TempDir dir;
  const struct {
    std::string url;
    int size;
  } cases[] = {
      {dir.File("missing.ttf"), 18},
      {dir.Write("text.ttf", "not a font at all"), 18},
      {dir.Write("empty.ttf", ""), 18},
      {kSans, 0},
      {kSans, -5},
      {kSans, TMIFont::MAXSIZE + 1},
  };
  // Each case must give nullptr: a path never written, a file that is not a font, an empty file, a
  // size of zero or below, and one above MAXSIZE.
  for (const auto& c : cases) EXPECT_EQ(TMIFont::Load(c.url, c.size, TMIFont::SMOOTH), nullptr) << c.url << " " << c.size;
  // MAXSIZE itself is accepted, and a flags value of 0 loads as well as SMOOTH.
  EXPECT_TRUE(TMIFont::Load(kSans, TMIFont::MAXSIZE, 0));
}

}  // namespace
}  // namespace tessarin
