/*
 * Tests --size auto, where the packer picks the texture size itself. AutoOptions gives every run
 * the dge format, no spacing and auto size. The tests then check the summary line on out, the
 * files in the out folder and the notices. Entries come either from pictures or from a saved
 * project of spacers, so that very large entries need no large pictures. The cases cover sizes
 * that fit, sizes that cannot fit under a cap, the other format keys, bmfont without glyphs, and
 * entries left out at a fixed size.
 */
#include "cli_fixture.h"

namespace tessarin {
namespace {

using Names = std::vector<std::string>;

class AutoSizeTest : public CliTest {
 protected:
  // Zero spacing lets four 32-pixel squares fill 64 x 64 exactly. The dge format writes a .tsi
  // descriptor beside the texture.
  PackOptions AutoOptions(const std::vector<std::string>& inputs) {
    PackOptions options;
    options.inputs = inputs;
    options.output = Out("sheet.png");
    options.format = "dge";
    options.atlas.spacing = 0;
    options.atlas.autoSize = true;
    return options;
  }

  // Saves a project of spacers of the given sizes, named s1, s2, ..., and returns its path.
  std::string AddSpacerProject(const std::vector<std::pair<int, int>>& sizes) {
    // A separate SilentNotices keeps anything the project reports out of the fixture's notices,
    // which the tests compare.
    SilentNotices silent;
    TSheet project(silent, 1);
    for (size_t i = 0; i < sizes.size(); ++i) {
      project.Create("s" + std::to_string(i + 1), sizes[i].first, sizes[i].second, -10, -10);
    }
    const std::string path = dir.NewFile("in/spacers.tsp");
    EXPECT_TRUE(SaveProjectFile(project, path).complete) << path;
    return path;
  }
};

// The texture written has the size chosen, and the summary names it.
TEST_F(AutoSizeTest, PacksIntoTheSmallestPowerOfTwoThatHoldsEveryEntry) {
  // Four 32 x 32 squares fill 64 x 64 as a 2 x 2 grid. For 40 and 30, side by side takes 70 > 64
  // and so does stacking, so the width doubles to 128 while a height of 64 still holds the
  // 40-pixel entry.
  const struct {
    std::string what;
    std::vector<std::pair<int, int>> pictures;
    int width, height;
    std::vector<std::string> descriptor;
  } cases[] = {
      {"fits at 64 x 64", {{32, 32}, {32, 32}, {32, 32}, {32, 32}}, 64, 64,
       {"sheet.png", "4", "p1,1", "0,0,32,32", "p2,1", "32,0,32,32", "p3,1", "0,32,32,32", "p4,1", "32,32,32,32"}},
      {"needs 128 x 64", {{40, 40}, {30, 30}}, 128, 64, {"sheet.png", "2", "p1,1", "0,0,40,40", "p2,1", "40,0,30,30"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> inputs;
    for (const auto& [w, h] : c.pictures) {
      // Names run p1, p2, ... because each name is taken from inputs.size() + 1 before the push;
      // all pictures use seed 1.
      inputs.push_back(AddPicture("p" + std::to_string(inputs.size() + 1) + ".png", w, h, 1));
    }
    EXPECT_EQ(Run(AutoOptions(inputs)), kExitDone);
    const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
    const std::string count = std::to_string(c.pictures.size());
    EXPECT_EQ(out.str(), "texture " + size + ", " + count + " entries, " + count + " packed, 0 not packed; wrote " +
                             Out("sheet.png") + ", " + Out("sheet.tsi") + "\n");
    const TPixmap texture = ReadPicture(Out("sheet.png"));
    EXPECT_EQ(std::to_string(texture.Width()) + " x " + std::to_string(texture.Height()), size);
    // The descriptor lines end in CR LF: the texture name, the entry count, then per entry a name
    // line and its x,y,w,h.
    EXPECT_EQ(ReadBytes(Out("sheet.tsi")), CrLfLines(c.descriptor));
    // Clears the inputs so that the next case packs only its own pictures.
    std::filesystem::remove_all(dir.NewFile("in"));
  }
  EXPECT_EQ(notices.messages, Messages{});
}

// Nothing is written when no size holds every entry, --allow-unpacked or not.
TEST_F(AutoSizeTest, NoSizeThatHoldsEveryEntryIsAnErrorAndWritesNothing) {
  // 9000 + 9000 = 18000 exceeds 16384 both across and down. For 40 and 30, the pair needs a width
  // of 128, but under a cap of 100 the largest power of two is 64, which is too small.
  const struct {
    std::string what;
    std::vector<std::pair<int, int>> spacers;
    int maxSize;
  } cases[] = {
      {"two squares that neither sit side by side nor stacked in 16384", {{9000, 9000}, {9000, 9000}}, 16384},
      {"a cap below what the entries need", {{40, 40}, {30, 30}}, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PackOptions options = AutoOptions({AddSpacerProject(c.spacers)});
    options.atlas.maxSize = c.maxSize;
    // Even with --allow-unpacked the run exits kExitUnpacked, and neither the texture nor the
    // requested project is written to out.
    options.allowUnpacked = true;
    options.projectPath = Out("sheet.tsp");
    // Cleared for each case so that the comparison sees only that run's notices.
    notices.messages.clear();
    EXPECT_EQ(Run(options), kExitUnpacked);
    const std::string side = std::to_string(c.maxSize);
    EXPECT_EQ(notices.messages, (Messages{{"No texture up to " + side + " x " + side +
                                               " holds every entry; nothing was written.", true}}));
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(dir.Listing("out"), Names{});
  }
}

// Each new format key writes its file beside the texture, naming the packed size.
TEST_F(AutoSizeTest, NewFormatsNameTheSizeChosen) {
  const struct {
    std::string format, file, size;
  } cases[] = {
      {"json-hash", "sheet.json", "\"size\": {\"w\": 64, \"h\": 32}"},
      {"json-array", "sheet.json", "\"size\": {\"w\": 64, \"h\": 32}"},
      {"sparrow", "sheet.xml", "<TextureAtlas imagePath=\"sheet.png\">"},
      {"libgdx", "sheet.atlas", "\nsheet.png\nsize: 64, 32\n"},
  };
  // 40 x 20 and 20 x 20 side by side take 60 x 20, which rounds up to 64 x 32, a size that is not
  // square.
  const std::vector<std::string> inputs = {AddPicture("a.png", 40, 20, 1), AddPicture("b.png", 20, 20, 2)};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    PackOptions options = AutoOptions(inputs);
    options.format = c.format;
    EXPECT_EQ(Run(options), kExitDone);
    EXPECT_EQ(out.str(), "texture 64 x 32, 2 entries, 2 packed, 0 not packed; wrote " + Out("sheet.png") + ", " +
                             Out(c.file) + "\n");
    EXPECT_NE(ReadBytes(Out(c.file)).find(c.size), std::string::npos);
  }
  EXPECT_EQ(notices.messages, Messages{});
}

TEST_F(AutoSizeTest, BmFontWithoutAGlyphSetIsAUsageErrorThatWritesNothing) {
  // A picture is given where bmfont needs glyphs from a font, so the key is refused as a usage
  // error.
  PackOptions options = AutoOptions({AddPicture("a.png", 4, 4, 1)});
  options.format = "bmfont";
  EXPECT_EQ(Run(options), kExitUsage);
  EXPECT_EQ(notices.messages.size(), 1u);
  EXPECT_TRUE(notices.messages[0].text.starts_with("Error: bmfont needs a glyph set")) << notices.messages[0].text;
  EXPECT_EQ(dir.Listing("out"), Names{});
}

// Entries that do not fit are left out of the new formats, and a notice says how many.
TEST_F(AutoSizeTest, EntriesLeftOutOfANewFormatAreCounted) {
  PackOptions options;
  options.inputs = {AddPicture("a.png", 4, 4, 1), AddPicture("big.png", 20, 20, 2)};
  options.output = Out("sheet.png");
  options.format = "sparrow";
  // A fixed 8 x 8 texture cannot take the 20 x 20 picture. The run exits kExitUnpacked but still
  // writes sheet.xml without that entry, and the notice is not marked as an error (false).
  options.atlas.size.width = options.atlas.size.height = 8;
  EXPECT_EQ(Run(options), kExitUnpacked);
  EXPECT_EQ(notices.messages, (Messages{{"Left out of " + Out("sheet.xml") + ": 1 entry that is not packed.", false}}));
  EXPECT_EQ(ReadBytes(Out("sheet.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"sheet.png\">\n"
            "  <SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>\n</TextureAtlas>\n");
}

}  // namespace
}  // namespace tessarin
