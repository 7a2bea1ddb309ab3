#include "files/texture_png.h"

#include <gtest/gtest.h>

#include <sstream>

#include "files/export.h"
#include "files_fixture.h"
#include "platform/image_io.h"
#include "platform/premultiply.h"

namespace tessarin {
namespace {

class TexturePngTest : public FilesTest {
 protected:
  RectPtr Place(const RectPtr& entry, int x, int y, int packed = 1) {
    entry->x = x;
    entry->y = y;
    entry->packed = packed;
    return entry;
  }
  RectPtr AddPicture(const std::string& name, int w, int h, int seed, int alpha) {
    return sheet.CreateFromImage(TImage::FromPixmap(Picture(w, h, seed, alpha)), name, 0);
  }
};

TEST_F(TexturePngTest, PackedPicturesAreCopiedUnblendedInSheetOrderAndClipped) {
  Place(AddPicture("a", 4, 4, 1, 128), 1, 1);
  Place(AddPicture("b", 4, 4, 2, 0), 3, 3);             // overwrites a where they overlap, alpha 0 and all
  Place(AddPicture("unpacked", 4, 4, 3, 255), 8, 0, 0);  // leaves its area 0
  Place(AddSpacer("spacer", 4, 4, 9, 9, 9), 8, 8);       // leaves its area 0
  Place(AddPicture("edge", 4, 4, 5, 255), 14, 10);       // only its top-left 2 x 2 lie inside
  RectPtr wide = Place(AddPicture("wide", 2, 2, 6, 255), 8, 4);
  wide->w = wide->h = 5;  // larger than its picture: only the picture's pixels are copied
  RectPtr narrow = Place(AddPicture("narrow", 4, 4, 7, 255), 12, 0);
  narrow->w = 2;  // smaller than its picture: only w x h pixels are copied
  narrow->h = 1;

  const TPixmap texture = ComposeTexture(sheet, 16, 12);
  ASSERT_EQ(texture.Format(), PixelFormat::RGBA8888);
  ASSERT_EQ(std::make_pair(texture.Width(), texture.Height()), std::make_pair(16, 12));
  const auto expected = [](int x, int y) -> uint32_t {
    const auto inside = [x, y](int left, int top, int w, int h) {
      return x >= left && y >= top && x < left + w && y < top + h;
    };
    if (inside(3, 3, 4, 4)) return Argb(0, x - 3, y - 3, 2);
    if (inside(1, 1, 4, 4)) return Argb(128, x - 1, y - 1, 1);
    if (inside(14, 10, 2, 2)) return Argb(255, x - 14, y - 10, 5);
    if (inside(8, 4, 2, 2)) return Argb(255, x - 8, y - 4, 6);
    if (inside(12, 0, 2, 1)) return Argb(255, x - 12, 0, 7);
    return 0;
  };
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) EXPECT_EQ(texture.ReadPixel(x, y), expected(x, y)) << x << "," << y;
  }
}

TEST_F(TexturePngTest, TextureTakesTheLoadedFormat) {
  Place(AddPicture("a", 2, 2, 3, 0), 0, 0);
  const std::vector<std::tuple<int, PixelFormat, uint32_t, uint32_t>> cases = {
      // loadedFormat, texture format, pixel (1, 1) of a, an uncovered pixel
      {0, PixelFormat::RGBA8888, Argb(0, 1, 1, 3), 0},
      {6, PixelFormat::RGBA8888, Argb(0, 1, 1, 3), 0},
      {5, PixelFormat::BGRA8888, Argb(0, 1, 1, 3), 0},
      {4, PixelFormat::RGB888, Argb(255, 1, 1, 3), Argb(255, 0, 0, 0)},
      {1, PixelFormat::Grey8, Argb(255, 1, 1, 1), Argb(255, 0, 0, 0)},
  };
  for (const auto& [loaded, format, covered, uncovered] : cases) {
    sheet.loadedFormat = loaded;
    const TPixmap texture = ComposeTexture(sheet, 4, 4);
    EXPECT_EQ(texture.Format(), format) << loaded;
    EXPECT_EQ(texture.ReadPixel(1, 1), covered) << loaded;
    EXPECT_EQ(texture.ReadPixel(3, 3), uncovered) << loaded;
  }
}

TEST_F(TexturePngTest, PngIsWrittenInTheColourTypeOfTheTexture) {
  Place(AddPicture("a", 3, 2, 4, 77), 1, 0);
  const std::string path = dir.File("sheet.png");
  for (const auto& [loaded, colourType] : std::vector<std::pair<int, char>>{{0, 6}, {4, 2}, {1, 0}, {2, 6}}) {
    sheet.loadedFormat = loaded;
    EXPECT_EQ(SaveTextureTo(sheet, {5, 4}, path).TexturePath(), path);
    const std::string png = ReadBytes(path);
    ASSERT_GT(png.size(), 25u);
    EXPECT_EQ(png[25], colourType) << loaded;  // the colour type byte of IHDR
  }
  sheet.loadedFormat = 0;
  SaveTextureTo(sheet, {5, 4}, path);
  ImagePtr written = LoadImage(path);
  ASSERT_TRUE(written);
  EXPECT_TRUE(SamePixels(written->Lock(), ComposeTexture(sheet, 5, 4)));
  EXPECT_TRUE(notices.messages.empty());
  EXPECT_TRUE(requesters.requests.empty());
}

std::string PngBytes(const std::optional<TEncodedPng>& png) {
  std::ostringstream bytes;
  if (png) png->WriteTo(bytes);
  return bytes.str();
}

// The encoder composes the page band by band (bands of about a megabyte, 256
// rows of this page in 4-byte formats, 341 in RGB), each with the row above it
// that its filters read: pictures across the bands' edges, extruded into the
// next band, premultiplied and converted must give the PNG of the page composed
// whole, which the band encoder's own tests decode.
TEST(EncodePageTest, PageComposedInBandsIsEncodedAsThePageComposedWhole) {
  TAtlasPage page{{1024, 700}, {}};
  const std::vector<std::pair<int, int>> places = {{0, 0}, {40, 250}, {300, 254}, {600, 337}, {900, 510}, {5, 690}};
  for (int i = 0; i < static_cast<int>(places.size()); ++i) {
    const auto [x, y] = places[i];
    page.pictures.push_back({Picture(90, 7 + i, i + 1, 60 + 30 * i), x, y});
  }
  const std::vector<std::tuple<PixelFormat, int, bool>> cases = {
      {PixelFormat::RGBA8888, 0, false}, {PixelFormat::BGRA8888, 2, true}, {PixelFormat::RGB888, 1, false}};
  for (const auto& [format, extrude, premultiply] : cases) {
    TPixmap whole = ComposePage(page, extrude, format);
    if (premultiply) PremultiplyAlpha(whole);
    const std::string png = PngBytes(EncodePage(page, extrude, format, premultiply));
    EXPECT_GT(png.size(), 1000u);
    std::optional<TEncodedPng> expected = EncodePngInBands(whole, 5);
    expected->SetSoftware(kTextureSoftware);
    EXPECT_EQ(png, PngBytes(expected)) << static_cast<int>(format);
  }
}

}  // namespace
}  // namespace tessarin
