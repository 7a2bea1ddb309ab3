// WebP textures: what libwebp decodes of them against the PNG of the same
// atlas, lossy against lossless, and the paths and sizes refused.

#include <webp/decode.h>

#include <fstream>
#include <random>

#include "files/export.h"
#include "files/texture_file.h"
#include "files_fixture.h"
#include "platform/image_decoders.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// The file's pixels as libwebp decodes them, in RGBA8888; empty when it cannot.
TPixmap DecodeWebPFile(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  int width = 0, height = 0;
  // WebPDecodeRGBA returns a buffer owned by libwebp, tightly packed at width * 4 bytes a row, or
  // null if it cannot decode the bytes; the size comes back through the pointers.
  uint8_t* rgba = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &width, &height);
  if (!rgba) return {};
  TPixmap pixels(width, height, PixelFormat::RGBA8888);
  // The copy goes row by row through Row(y) with the source offset in size_t, so it follows the
  // pixmap's own row addressing.
  for (int y = 0; y < height; ++y) std::copy_n(rgba + static_cast<size_t>(y) * width * 4, width * 4, pixels.Row(y));
  // The buffer is freed only after every row is copied; the early return above has nothing to
  // free.
  WebPFree(rgba);
  return pixels;
}

// The file's pixels exactly as the PNG holds them, in RGBA8888.
TPixmap DecodePngFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::optional<PngFile> png = ReadPngBytes(in);
  // A file that is not readable as PNG gives an empty pixmap, just as a failed decode does, so the
  // caller's Empty check catches both.
  if (!png) return {};
  TFailable<DecodedPicture> decoded = DecodePng(*png);
  return decoded ? decoded->pixels : TPixmap();
}

// In SetUp each test gets a sheet of seven pictures; Write exports a given layout to a texture
// path with a json-hash descriptor.
class TextureWebPTest : public FilesTest {
 protected:
  // Pictures with every kind of alpha, colour under alpha 0 included, and one
  // with a transparent margin for trimming.
  void SetUp() override {
    for (int i = 0; i < 6; ++i) {
      // Pictures p0 to p5 are 10 to 15 pixels wide, each with its own seed, and the alphas 255,
      // 128, 0, 1, 200 and 255.
      const int alpha = std::array{255, 128, 0, 1, 200, 255}[i];
      sheet.CreateFromImage(TImage::FromPixmap(Picture(10 + i, 9, 40 * i + 3, alpha)), "p" + std::to_string(i), 0);
    }
    TPixmap margin(12, 12, PixelFormat::RGBA8888);
    // The 4 x 5 picture at (3, 4) in a 12 x 12 transparent pixmap leaves margins of 3 left, 4 top,
    // 5 right and 3 bottom.
    margin.Paste(Picture(4, 5, 77, 90), 3, 4);
    sheet.CreateFromImage(TImage::FromPixmap(margin), "margin", 0);
  }

  TExportResult Write(const TAtlasLayout& layout, const std::string& texture, bool premultiply,
                      std::optional<int> quality = std::nullopt) {
    TExportRequest request{texture, "json-hash", "", premultiply};
    // With no quality the WebP is written lossless; a value such as 60 asks for lossy coding.
    request.quality = quality;
    return WriteExport(sheet, layout, request);
  }
};

TEST_F(TextureWebPTest, LosslessWebPHoldsThePngsPixelsAndTheDescriptorNamesIt) {
  TAtlasOptions pages;
  pages.size = {32, 32};
  pages.multipack = pages.trim = true;
  pages.extrude = 1;
  const struct {
    const char* name;
    TAtlasOptions atlas;
    bool premultiply;
    int loadedFormat;
  } cases[] = {
      {"plain", {}, false, 0},
      {"premultiplied", {}, true, 0},
      {"pages, trimmed and extruded", pages, false, 0},
      {"grey texture", {}, false, static_cast<int>(PixelFormat::Grey8)},
      {"BGR texture", {}, false, static_cast<int>(PixelFormat::BGR888)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // loadedFormat sets the texture's pixel format, so the grey and BGR cases check pages that are
    // not RGBA.
    sheet.loadedFormat = c.loadedFormat;
    const std::optional<TAtlasLayout> layout = LayOut(sheet, c.atlas);
    ASSERT_TRUE(layout);
    const TExportResult png = Write(*layout, dir.File("sheet.png"), c.premultiply);
    const TExportResult webp = Write(*layout, dir.File("sheet.webp"), c.premultiply);
    ASSERT_TRUE(png.Written() && webp.Written());
    const size_t pages = layout->pages.size();
    // Each page gives a texture and a descriptor, with all textures first: files[page] is a WebP
    // and files[pages + page] its JSON.
    ASSERT_EQ(webp.files.size(), 2 * pages);
    if (c.atlas.multipack) {
      EXPECT_GE(pages, 2u);
    }
    for (size_t page = 0; page < pages; ++page) {
      const std::string& webpFile = webp.files[page];
      EXPECT_EQ(TextureFileTypeOf(webpFile), TextureFileType::WebP);
      const TPixmap expected = DecodePngFile(png.files[page]);
      ASSERT_FALSE(expected.Empty());
      // Lossless WebP must decode to exactly the PNG's pixels in every case, premultiplied,
      // trimmed, grey or BGR.
      EXPECT_TRUE(SamePixels(DecodeWebPFile(webpFile), expected)) << webpFile;
      const std::string json = ReadBytes(webp.files[pages + page]);
      // The descriptor names its texture by file name only, so a WebP export's JSON points at the
      // .webp beside it.
      EXPECT_NE(json.find("\"image\": \"" + fs::path(webpFile).filename().string() + "\""), std::string::npos);
    }
  }
}

TEST_F(TextureWebPTest, LossyWebPIsSmallerKeepsTheSizeAndTheAlpha) {
  // Photograph-like content, where lossy coding pays: smooth colour with grain.
  TPixmap photo(200, 100, PixelFormat::RGBA8888);
  // A fixed seed gives the same grain on every run.
  std::minstd_rand grain(7);
  for (int y = 0; y < photo.Height(); ++y) {
    for (int x = 0; x < photo.Width(); ++x) {
      const int noise = static_cast<int>(grain() % 24);
      // Columns below 20 alternate alpha 0 and 8, and the rest are opaque; noise of 0 to 23 is
      // added to each colour channel.
      photo.WritePixel(x, y, Argb(x < 20 ? 8 * (x % 2) : 255, x + noise, y * 2 + noise, (x + y) / 2 + noise));
    }
  }
  sheet.CreateFromImage(TImage::FromPixmap(photo), "photo", 0);
  TAtlasOptions atlas;
  atlas.size = {256, 128};
  const std::optional<TAtlasLayout> layout = LayOut(sheet, atlas);
  ASSERT_TRUE(layout);
  ASSERT_TRUE(Write(*layout, dir.File("lossless.webp"), false).Written());
  ASSERT_TRUE(Write(*layout, dir.File("lossy.webp"), false, 60).Written());
  // The only difference between the two writes is quality 60, which must give the smaller file.
  EXPECT_LT(fs::file_size(dir.File("lossy.webp")), fs::file_size(dir.File("lossless.webp")));
  const TPixmap lossless = DecodeWebPFile(dir.File("lossless.webp")), lossy = DecodeWebPFile(dir.File("lossy.webp"));
  ASSERT_EQ(std::make_pair(lossy.Width(), lossy.Height()), std::make_pair(256, 128));
  ASSERT_EQ(std::make_pair(lossless.Width(), lossless.Height()), std::make_pair(256, 128));
  bool colourDiffers = false;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 256; ++x) {
      ASSERT_EQ(AlphaOf(lossy.ReadPixel(x, y)), AlphaOf(lossless.ReadPixel(x, y))) << x << "," << y;
      colourDiffers |= lossy.ReadPixel(x, y) != lossless.ReadPixel(x, y);
    }
  }
  EXPECT_TRUE(colourDiffers);
}

// Nothing is written for a path without a texture extension, nor for a page a
// WebP cannot hold.
TEST_F(TextureWebPTest, UnknownExtensionsAndPagesTooLargeForWebPAreRefused) {
  // Only the last extension counts: .webp.txt and .pngx are refused just like .jpg.
  for (const std::string name : {"sheet.jpg", "sheet.webp.txt", "sheet.pngx"}) {
    EXPECT_EQ(Write(SheetLayout(sheet, {8, 8}), dir.File(name), false).refusal,
              "The texture path must end in .png or .webp: " + dir.File(name));
  }
  // 16384 is one above the WebP limit of 16383 on a side, so the export is refused before anything
  // is written.
  EXPECT_EQ(Write(SheetLayout(sheet, {16384, 8}), dir.File("wide.webp"), false).refusal,
            "A WebP texture is at most 16383 x 16383 pixels, and " + dir.File("wide.webp") +
                " would be 16384 x 8; write a .png or ask for a smaller size. Nothing was written.");
  // 16383 x 1 is at the limit and is written.
  EXPECT_TRUE(Write(SheetLayout(sheet, {16383, 1}), dir.File("widest.webp"), false).Written());
  // Only this one export's texture and descriptor are in the folder, so the refused paths left no
  // files.
  EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"widest.json", "widest.webp"}));
}

}  // namespace
}  // namespace tessarin
