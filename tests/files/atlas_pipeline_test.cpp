// Trimmed, aliased, extruded, bordered, multi-page atlases, some with turned
// pictures, read back by each format's own rules: every frame drawn from
// texture and descriptor must give its source picture, at its place in the
// whole, pixel for pixel.

#include <map>

#include <nlohmann/json.hpp>

#include "atlas_readers.h"
#include "files/descriptor.h"
#include "files/export.h"
#include "files/glyph_sets.h"
#include "files_fixture.h"
#include "layout/atlas_layout.h"
#include "platform/image_io.h"
#include "platform/paths.h"

namespace tessarin {
namespace {

// A w x h picture, transparent except for the box (bx, by, bw, bh), which holds
// pixels that differ with their place and the seed.
TPixmap Sprite(int w, int h, int bx, int by, int bw, int bh, int seed) {
  // Alpha 128 + x keeps every box pixel visible, and the colours differ with place and seed so a
  // misplaced pixel shows.
  TPixmap pixmap(w, h, PixelFormat::RGBA8888);
  for (int y = by; y < by + bh; ++y) {
    for (int x = bx; x < bx + bw; ++x) pixmap.WritePixel(x, y, Argb(128 + x, 10 * x, 10 * y, seed));
  }
  return pixmap;
}

struct PipelineCase {
  std::string key;
  bool trim;
  bool rotate = false;
};

class AtlasPipelineTest : public FilesTest {
 protected:
  // The sheet mixes an alias pair (ship and ship_copy), an untrimmable rock, an entirely
  // transparent ghost, a spacer, and the walk set whose walk2 repeats the root's pixels. It also
  // holds a 95-entry font set.
  void SetUp() override {
    Add("ship", Sprite(12, 10, 3, 2, 6, 5, 1));
    Add("ship_copy", Sprite(12, 10, 3, 2, 6, 5, 1));  // identical: packed once with alias
    Add("rock", Sprite(7, 5, 0, 0, 7, 5, 2));         // nothing to trim
    Add("ghost", Sprite(6, 6, 0, 0, 0, 0, 3));        // fully transparent: one pixel stays
    AddSpacer("gap", 5, 4, 9, 9, 9);
    const RectPtr walk = Add("walk", Sprite(8, 8, 1, 1, 5, 6, 4));
    TSheet::LinkFrame(walk, Add("walk1", Sprite(8, 8, 2, 0, 6, 7, 5)));
    TSheet::LinkFrame(walk, Add("walk2", Sprite(8, 8, 1, 1, 5, 6, 4)));  // the root's pixels again
    RectPtr font;
    for (int i = 0; i < 95; ++i) {
      // The first glyph is the font's root; the others are g33 to g126, with widths 1 to 4 in
      // turn. Every glyph box fits its 4 x 6 picture.
      const RectPtr glyph = Add(i == 0 ? "font" : "g" + std::to_string(32 + i),
                                Sprite(4, 6, i % 2, i % 3, 3 - i % 2, 4 - i % 3 + (i % 3 == 0), 20 + i), 1 + i % 4);
      if (i == 0) font = glyph;
      else TSheet::LinkFrame(font, glyph);
    }
  }

  RectPtr Add(const std::string& name, TPixmap pixels, int charW = 0) {
    return sheet.CreateFromImage(TImage::FromPixmap(std::move(pixels)), name, charW);
  }

  // Pages of 32 x 32 force the sheet over more than two pages, which the tests check.
  static TAtlasOptions Options(bool trim) {
    TAtlasOptions options;
    options.size = {32, 32};
    options.trim = trim;
    options.alias = true;
    options.extrude = 1;
    options.border = 1;
    options.multipack = true;
    return options;
  }

  // MaxRects, which may turn pictures, drawing them the way the format's readers expect.
  static TAtlasOptions Options(const PipelineCase& c) {
    TAtlasOptions options = Options(c.trim);
    if (!c.rotate) return options;
    options.packer = TPacker::MaxRects;
    options.rotate = true;
    options.turn = DescriptorTurn(c.key);
    return options;
  }

  // Where the pixel (rx, ry) of a region's upright picture lies on the texture.
  static std::pair<int, int> TexturePoint(const TReadRegion& region, int rx, int ry) {
    // region.w and region.h are the upright size. For example, clockwise with w 3 and h 2, the
    // upright (0, 0) lies at (x + 1, y) and (2, 1) at (x, y + 2).
    switch (region.turn) {
      case TReadTurn::Clockwise:
        return {region.x + region.h - 1 - ry, region.y + rx};
      case TReadTurn::CounterClockwise:
        return {region.x + ry, region.y + region.w - 1 - rx};
      case TReadTurn::Upright:
        break;
    }
    return {region.x + rx, region.y + ry};
  }

  // The entry a region names in the format key.
  RectPtr EntryOf(const TReadRegion& region, const std::string& key) const {
    // BMFont regions are named by character code. Code minus kFirstGlyphCode gives 0 for the
    // font's root; n > 0 picks the n-th linked frame.
    if (key == "bmfont" || key == "bmfont-xml") {
      const RectPtr font = sheet.FindName("font");
      const int glyph = std::stoi(region.name) - kFirstGlyphCode;
      return glyph == 0 ? font : *std::next(font->aList.begin(), glyph - 1);
    }
    const RectPtr named = sheet.FindName(region.name);
    // A positive libGDX index picks that frame of the named set, counting from 1. Otherwise the
    // region is found by name.
    if (key != "libgdx" || region.index <= 0 || !named) return named;
    return *std::next(named->aList.begin(), region.index - 1);
  }

  // The texture a region lies on: the one its descriptor names, or for the
  // formats that name none, the one beside the descriptor.
  static std::string TextureOf(const TReadAtlas& atlas, const TReadRegion& region, const std::string& descriptor) {
    // A texture path in the descriptor is taken relative to the descriptor's folder and chosen by
    // the region's page.
    const std::string folder = descriptor.substr(0, descriptor.size() - FileName(descriptor).size());
    if (atlas.textures.empty()) return StripExtension(descriptor) + ".png";
    return folder + atlas.textures.at(static_cast<size_t>(region.page));
  }

  // The region drawn as an engine draws it gives the entry's picture: inside
  // the region every pixel, outside it only transparent ones; the pixels
  // around the region repeat its edge.
  static void ExpectRedrawn(const TRect& entry, const TReadRegion& region, const TPixmap& texture, int extrude,
                            bool font) {
    SCOPED_TRACE(entry.name);
    // BMFont does not say a glyph's whole size; the other formats do, when they say nothing of trimming.
    const TReadTrim trim = region.trim.value_or(TReadTrim{0, 0, font ? 0 : region.w, font ? 0 : region.h});
    if (trim.sourceW != 0) {
      EXPECT_EQ(std::pair(trim.sourceW, trim.sourceH), std::pair(entry.w, entry.h));
    }
    const TPixmap blank(entry.w, entry.h, PixelFormat::RGBA8888);
    // Entries without an image, such as the spacer, are compared against a fully transparent
    // picture.
    const TPixmap& source = entry.img ? entry.img->Lock() : blank;
    for (int y = 0; y < entry.h; ++y) {
      for (int x = 0; x < entry.w; ++x) {
        const int rx = x - trim.offsetX, ry = y - trim.offsetY;
        const bool inside = rx >= 0 && ry >= 0 && rx < region.w && ry < region.h;
        // Source pixels outside the trimmed area must be transparent, since trimming may drop only
        // those.
        if (!inside) {
          ASSERT_EQ(AlphaOf(source.ReadPixel(x, y)), 0u) << x << "," << y;
          continue;
        }
        const auto [tx, ty] = TexturePoint(region, rx, ry);
        ASSERT_EQ(texture.ReadPixel(tx, ty), source.ReadPixel(x, y)) << x << "," << y;
      }
    }
    // The area on the texture, turned or not, is extruded around.
    const bool turned = region.turn != TReadTurn::Upright;
    const int areaW = turned ? region.h : region.w, areaH = turned ? region.w : region.h;
    for (int ry = -extrude; ry < areaH + extrude; ++ry) {
      for (int rx = -extrude; rx < areaW + extrude; ++rx) {
        // Clamping finds the nearest edge pixel. With extrude 1, rx = -1 maps to column 0 and rx =
        // areaW maps to areaW - 1.
        const int ex = std::clamp(rx, 0, areaW - 1), ey = std::clamp(ry, 0, areaH - 1);
        ASSERT_EQ(texture.ReadPixel(region.x + rx, region.y + ry), texture.ReadPixel(region.x + ex, region.y + ey));
      }
    }
  }

  // Reads every descriptor file the export wrote and redraws each region;
  // returns how often each entry was found, and counts the turned regions.
  std::map<const TRect*, int> RedrawAll(const TExportResult& result, const std::string& key, int extrude,
                                        int& turned) {
    // found counts the regions per entry, so an entry drawn twice or never can be detected.
    std::map<const TRect*, int> found;
    std::map<std::string, TPixmap> textures;
    for (const auto& file : result.files) {
      if (file.ends_with(".png")) continue;
      const TReadAtlas atlas = ReadAtlas(ReadBytes(file), key);
      for (const auto& region : atlas.regions) {
        const RectPtr entry = EntryOf(region, key);
        if (!entry) {
          ADD_FAILURE() << "no entry for " << region.name;
          continue;
        }
        const std::string texture = TextureOf(atlas, region, file);
        // Each page is loaded once and reused for the regions on it.
        if (!textures.count(texture)) textures[texture] = LoadImage(texture)->Lock();
        ExpectRedrawn(*entry, region, textures[texture], extrude, key.starts_with("bmfont"));
        ++found[entry.get()];
        turned += region.turn != TReadTurn::Upright;
      }
    }
    return found;
  }
};

TEST_F(AtlasPipelineTest, EveryFormatRedrawsEveryPictureFromItsPages) {
  // tessimage and cocos appear only untrimmed, since a later test shows they refuse trimmed
  // layouts. Rotated cases use only the formats that can state turns.
  const std::vector<PipelineCase> cases = {
      {"json-hash", true},        {"json-array", true},       {"sparrow", true},          {"libgdx", true},
      {"bmfont", true},           {"bmfont-xml", true},       {"tessimage", false},       {"cocos", false},
      {"json-hash", true, true},  {"json-array", true, true}, {"sparrow", true, true},    {"libgdx", true, true},
      {"sparrow", false, true},   {"libgdx", false, true},
      {"phaser3", true},          {"phaser3", true, true},    {"cocos2d-plist", true},    {"cocos2d-plist", true, true},
      {"css", true},              {"css", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + (c.trim ? " trimmed" : "") + (c.rotate ? " rotated" : ""));
    const auto layout = LayOut(sheet, Options(c));
    ASSERT_TRUE(layout);
    ASSERT_GT(layout->pages.size(), 2u);
    std::filesystem::create_directories(dir.File(c.key));
    const TExportResult result = WriteExport(sheet, *layout, {dir.File(c.key + "/atlas.png"), c.key, ""});
    ASSERT_TRUE(result.Written()) << result.refusal.value_or(result.failure.value_or(""));
    int turned = 0;
    // The 1 matches the extrude set in Options.
    const auto found = RedrawAll(result, c.key, 1, turned);
    EXPECT_EQ(turned > 0, c.rotate) << turned << " regions turned";
    const bool font = c.key.starts_with("bmfont");
    // A font lists its 95 glyphs; the others every entry.
    EXPECT_EQ(found.size(), font ? 95u : static_cast<size_t>(sheet.rectList.Count()));
    // Each entry, aliases included, must come from exactly one region.
    for (const auto& [entry, count] : found) EXPECT_EQ(count, 1) << entry->name;
  }
}

TEST_F(AtlasPipelineTest, IdenticalPicturesShareOnePlaceAndFormatsWithoutTrimRefuseIt) {
  const auto layout = LayOut(sheet, Options(true));
  ASSERT_TRUE(layout);
  const TPlacedFrame* ship = layout->Find(*sheet.FindName("ship"));
  const TPlacedFrame* copy = layout->Find(*sheet.FindName("ship_copy"));
  const TPlacedFrame* walk = layout->Find(*sheet.FindName("walk"));
  const TPlacedFrame* walk2 = layout->Find(*sheet.FindName("walk2"));
  ASSERT_TRUE(ship && copy && walk && walk2);
  // Identical pictures share one page and one position: ship with ship_copy, and walk with walk2.
  EXPECT_EQ(std::tie(ship->page, ship->x, ship->y), std::tie(copy->page, copy->x, copy->y));
  EXPECT_EQ(std::tie(walk->page, walk->x, walk->y), std::tie(walk2->page, walk2->x, walk2->y));
  EXPECT_EQ(std::tie(ship->offsetX, ship->offsetY, ship->w, ship->h), std::tie(ship->offsetX, ship->offsetY, copy->w, copy->h));
  for (const std::string key : {"tessimage", "monkeyti", "cocos", "dge"}) {
    const TExportResult result = WriteExport(sheet, *layout, {dir.File("atlas.png"), key, ""});
    // These formats refuse the trimmed layout with a message that points to --trim, and they write
    // no page.
    ASSERT_TRUE(result.refusal) << key;
    EXPECT_NE(result.refusal->find("--trim"), std::string::npos) << *result.refusal;
    EXPECT_FALSE(std::filesystem::exists(dir.File("atlas-0.png")));
  }
}

TEST_F(AtlasPipelineTest, FormatsThatCannotSayAPictureIsTurnedRefuseRotation) {
  const auto layout = LayOut(sheet, Options({"json-hash", false, true}));
  ASSERT_TRUE(layout);
  for (const std::string key : {"tessimage", "monkeyti", "cocos", "dge", "bmfont", "bmfont-xml", "css"}) {
    const TExportResult result = WriteExport(sheet, *layout, {dir.File("atlas.png"), key, ""});
    ASSERT_TRUE(result.refusal) << key;
    EXPECT_EQ(*result.refusal, "The " + key + " format cannot say which pictures lie turned; use --rotate with "
                               "json-hash, json-array, sparrow, libgdx, phaser3 or cocos2d-plist.");
    // The refusal comes before anything is written, so the folder stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << key;
  }
}

TEST_F(AtlasPipelineTest, PagesAreNamedInOrderAndLinkedToEachOther) {
  const auto layout = LayOut(sheet, Options(true));
  ASSERT_TRUE(layout);
  const size_t pages = layout->pages.size();
  const TExportResult json = WriteExport(sheet, *layout, {dir.File("sheet.png"), "json-hash", ""});
  ASSERT_TRUE(json.Written());
  // The files list holds every page's PNG first, then every page's descriptor, each named with its
  // page number.
  ASSERT_EQ(json.files.size(), 2 * pages);
  EXPECT_EQ(json.files[0], dir.File("sheet-0.png"));
  EXPECT_EQ(json.files[pages], dir.File("sheet-0.json"));
  const std::string first = ReadBytes(dir.File("sheet-0.json"));
  EXPECT_NE(first.find("\"related_multi_packs\": [\"sheet-1.json\""), std::string::npos) << first;
  const TExportResult gdx = WriteExport(sheet, *layout, {dir.File("sheet.png"), "libgdx", ""});
  ASSERT_TRUE(gdx.Written());
  // libGDX writes one descriptor for the whole atlas, and it lists every page.
  EXPECT_EQ(gdx.files.back(), dir.File("sheet.atlas"));
  EXPECT_EQ(ReadLibGdx(ReadBytes(dir.File("sheet.atlas"))).textures.size(), pages);
}

TEST_F(AtlasPipelineTest, AutoSizedPagesAreEachTheirOwnSizeWhichBmFontCannotSay) {
  TAtlasOptions options = Options(true);
  options.autoSize = true;
  options.maxSize = 64;
  const auto layout = LayOut(sheet, options);
  ASSERT_TRUE(layout);
  // With autoSize and a 64 limit the layout fills one 64 x 64 page and shrinks the page for what
  // is left. BMFont cannot state pages of different sizes, so it refuses and points to -W and -H.
  ASSERT_EQ(layout->pages.size(), 2u);
  EXPECT_EQ(layout->pages.front().size, (TTextureSize{64, 64}));
  EXPECT_EQ(layout->pages.back().size, (TTextureSize{16, 16}));  // the few entries left over
  const TExportResult result = WriteExport(sheet, *layout, {dir.File("font.png"), "bmfont", ""});
  ASSERT_TRUE(result.refusal);
  EXPECT_NE(result.refusal->find("-W and -H"), std::string::npos) << *result.refusal;
}

TEST_F(AtlasPipelineTest, PremultipliedPagesAreWithinOneOfExact) {
  TAtlasOptions options = Options(false);
  // The test reads a single texture under the requested name. The layout is untrimmed, so the
  // ship's pixels sit at placed->x + x and placed->y + y.
  options.size = {256, 256};
  const auto layout = LayOut(sheet, options);
  ASSERT_TRUE(layout);
  TExportRequest request{dir.File("pma.png"), "libgdx", ""};
  request.premultiply = true;
  ASSERT_TRUE(WriteExport(sheet, *layout, request).Written());
  const TPixmap texture = LoadImage(dir.File("pma.png"))->Lock();
  const RectPtr ship = sheet.FindName("ship");
  const TPlacedFrame* placed = layout->Find(*ship);
  for (int y = 0; y < ship->h; ++y) {
    for (int x = 0; x < ship->w; ++x) {
      const uint32_t source = ship->img->Lock().ReadPixel(x, y), stored = texture.ReadPixel(placed->x + x, placed->y + y);
      const double alpha = AlphaOf(source) / 255.0;
      // Premultiplying keeps alpha and scales each colour by alpha / 255, with one unit allowed
      // for rounding.
      EXPECT_EQ(AlphaOf(stored), AlphaOf(source));
      EXPECT_NEAR(RedOf(stored), RedOf(source) * alpha, 1.0);
      EXPECT_NEAR(GreenOf(stored), GreenOf(source) * alpha, 1.0);
    }
  }
}

// Scaling resamples the pictures and scales sizes, offsets and advances with them.
TEST_F(FilesTest, ScaledLayoutsResampleAndScaleTheMetrics) {
  TPixmap flat(8, 6, PixelFormat::RGBA8888);
  flat.ClearPixels(Argb(255, 200, 100, 50));
  // A flat picture, so resampling should give the same colour back at every pixel.
  const RectPtr tile = sheet.CreateFromImage(TImage::FromPixmap(flat), "tile", 6);
  const RectPtr gap = sheet.Create("gap", 5, 3, -10, -10);
  TAtlasOptions options;
  options.scale = 0.5;
  const auto layout = LayOut(sheet, options);
  ASSERT_TRUE(layout);
  const TPlacedFrame* placed = layout->Find(*tile);
  ASSERT_TRUE(placed);
  // Halving 8 x 6 gives 4 x 3 and the advance 6 gives 3. For the spacer, 5 x 3 becomes 3 x 2, so
  // halving rounds odd sizes up.
  EXPECT_EQ(std::tie(placed->w, placed->h, placed->sourceW, placed->sourceH, placed->advance),
            std::make_tuple(4, 3, 4, 3, 3));
  EXPECT_EQ(std::tie(layout->Find(*gap)->w, layout->Find(*gap)->h), std::make_tuple(3, 2));
  const TPixmap& scaled = layout->pages[0].pictures.at(0).pixels;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(scaled.ReadPixel(x, y), Argb(255, 200, 100, 50));
  }
}


// Each page's JSON lists what lies on it alone: its frames, each set's members
// on it, and only the first names the other pages, which PixiJS loads with it.
TEST_F(AtlasPipelineTest, EachPageDescribesItsOwnShareAndOnlyTheFirstNamesTheOthers) {
  const auto layout = LayOut(sheet, Options(true));
  ASSERT_TRUE(layout);
  const size_t pages = layout->pages.size();
  ASSERT_GE(pages, 3u);
  ASSERT_TRUE(WriteExport(sheet, *layout, {dir.File("sheet.png"), "json-hash", ""}).Written());
  // The page each entry was placed on, used to predict what each page's JSON lists.
  const auto pageOf = [&layout](const RectPtr& entry) { return layout->Find(*entry)->page; };
  for (size_t page = 0; page < pages; ++page) {
    const auto json = nlohmann::json::parse(ReadBytes(dir.File("sheet-" + std::to_string(page) + ".json")));
    nlohmann::json related = nlohmann::json::array();
    // This loop runs only for page 0; every later page must list no related packs.
    for (size_t other = 1; page == 0 && other < pages; ++other) related.push_back("sheet-" + std::to_string(other) + ".json");
    EXPECT_EQ(json["meta"].value("related_multi_packs", nlohmann::json::array()), related) << "page " << page;
    size_t frames = 0;
    for (const auto& entry : sheet.rectList) {
      const bool here = pageOf(entry) == static_cast<int>(page);
      frames += here;
      EXPECT_EQ(json["frames"].contains(entry->name), here) << entry->name << " on page " << page;
      // Entries with no linked frames are not sets and have no animation entry.
      if (entry->aList.Count() == 0) continue;
      nlohmann::json members = nlohmann::json::array();
      // A set's members on a page list the root first if it is there, then the linked frames on
      // that page in their order.
      if (here) members.push_back(entry->name);
      for (const auto& frame : entry->aList) {
        if (pageOf(frame) == static_cast<int>(page)) members.push_back(frame->name);
      }
      EXPECT_EQ(json["animations"].value(entry->name, nlohmann::json::array()), members) << entry->name << " on page " << page;
    }
    EXPECT_EQ(json["frames"].size(), frames) << "page " << page;
  }
}

}  // namespace
}  // namespace tessarin
