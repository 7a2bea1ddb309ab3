// Atlases read back as inputs: every format Tessarin writes and reads, its
// frames' whole pictures unchanged through a write, a read and a second write;
// and descriptors that cannot be read refused with the file and the frame.

#include <map>

#include "files/atlas_entries.h"
#include "files/descriptor.h"
#include "files/export.h"
#include "files_fixture.h"
#include "layout/atlas_layout.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

// A w x h picture, transparent except for the box (bx, by, bw, bh).
TPixmap Sprite(int w, int h, int bx, int by, int bw, int bh, int seed) {
  // Every pixel in the box has nonzero alpha (100 + x) and colours set by x, y and the seed. The
  // box must lie inside w x h.
  TPixmap pixmap(w, h, PixelFormat::RGBA8888);
  for (int y = by; y < by + bh; ++y) {
    for (int x = bx; x < bx + bw; ++x) pixmap.WritePixel(x, y, Argb(100 + x, 10 * x, 10 * y, seed));
  }
  return pixmap;
}

// key is the export format key. rotate switches the layout to MaxRects with rotation allowed.
struct RoundTripCase {
  std::string key;
  bool rotate;
};

class AtlasInputTest : public FilesTest {
 protected:
  RectPtr Add(const std::string& name, TPixmap pixels) {
    return sheet.CreateFromImage(TImage::FromPixmap(std::move(pixels)), name, 0);
  }

  // ship and ship_copy are identical. walk is a set with four linked frames whose boxes start at
  // column i and are 8 - i wide, so every box ends at column 7 and each frame differs.
  void AddSprites() {
    Add("ship", Sprite(12, 10, 3, 2, 6, 5, 1));
    Add("ship_copy", Sprite(12, 10, 3, 2, 6, 5, 1));  // packed once, as an alias
    Add("rock", Sprite(7, 5, 0, 0, 7, 5, 2));
    Add("tall", Sprite(3, 14, 0, 1, 3, 12, 3));  // turned by MaxRects when it fits better so
    const RectPtr walk = Add("walk", Sprite(8, 8, 1, 1, 5, 6, 4));
    for (int i = 1; i <= 4; ++i) TSheet::LinkFrame(walk, Add("walk" + std::to_string(i), Sprite(8, 8, i, 0, 9 - i - 1, 7, 4 + i)));
  }

  // Pages of 16 x 16 are small enough that the sprites spread over more than one page, which the
  // test expects. DescriptorTurn picks the turn direction that the format's readers expect.
  static TAtlasOptions Options(const RoundTripCase& c) {
    TAtlasOptions options;
    options.size = {16, 16};
    options.trim = true;
    options.alias = true;
    options.extrude = 1;
    options.border = 1;
    options.multipack = true;
    if (c.rotate) {
      options.packer = TPacker::MaxRects;
      options.rotate = true;
      options.turn = DescriptorTurn(c.key);
    }
    return options;
  }

  // Writes the sheet's atlas in the format to a folder of its own; the descriptors to read back.
  std::vector<std::string> Written(const TSheet& from, const RoundTripCase& c, const std::string& folder,
                                   size_t& pages) {
    // Adds each entry the layout turned to the member turned without resetting it, so the caller
    // must zero it between layouts.
    const auto layout = LayOut(from, Options(c));
    EXPECT_TRUE(layout);
    if (!layout) return {};
    pages = layout->pages.size();
    // An entry the layout cannot find counts as not turned.
    for (const auto& entry : from.rectList) turned += layout->Find(*entry) && layout->Find(*entry)->turned;
    std::filesystem::create_directories(dir.File(folder));
    const TExportResult result = WriteExport(from, *layout, {dir.File(folder + "/atlas.png"), c.key, ""});
    EXPECT_TRUE(result.Written()) << result.refusal.value_or(result.failure.value_or(""));
    std::vector<std::string> descriptors;
    for (const auto& file : result.files) {
      if (!file.ends_with(".png")) descriptors.push_back(file);
    }
    // A JSON atlas's first page brings the others along.
    if (c.key.starts_with("json")) descriptors.resize(1);
    return descriptors;
  }

  int turned = 0;  // pictures the layouts turned

  static void ReadInto(TSheet& into, const std::vector<std::string>& descriptors) {
    // Because ASSERT is inside a helper, a failure returns only from ReadInto; the test body
    // carries on.
    for (const auto& file : descriptors) ASSERT_TRUE(AddAtlasEntries(into, file)) << file;
  }

  // Each entry's name, picture and set, by name.
  static std::map<std::string, std::pair<const TPixmap*, std::string>> Contents(const TSheet& of) {
    // The pointers point at the entries' locked pixmaps, so they stay valid only while the sheet
    // keeps its images.
    std::map<std::string, std::pair<const TPixmap*, std::string>> contents;
    for (const auto& entry : of.rectList) {
      std::string set = entry->Parent() ? entry->Parent()->name : "";
      contents[entry->name] = {&entry->img->Lock(), set};
    }
    return contents;
  }
};

// libGDX names a set's frames after the set with their index.
std::string NameIn(const std::string& key, const std::string& name) {
  // For example, walk3 becomes walk_3. The root walk, other names and every other format keep
  // their names.
  if (key != "libgdx" || !name.starts_with("walk") || name == "walk") return name;
  return "walk_" + name.substr(4);
}

TEST_F(AtlasInputTest, EveryReadableFormatGivesBackEveryPictureAndSetThroughTwoRoundTrips) {
  AddSprites();
  // Seven cases: the four readable formats upright, and the three that can state turns rotated.
  for (const RoundTripCase& c : std::vector<RoundTripCase>{{"json-hash", false}, {"json-array", false},
                                                         {"sparrow", false},   {"libgdx", false},
                                                         {"json-hash", true},  {"sparrow", true},
                                                         {"libgdx", true}}) {
    SCOPED_TRACE(c.key + (c.rotate ? " rotated" : ""));
    size_t pages = 0;
    RecordingNotices readNotices;
    TSheet first(readNotices, 1);
    // The folder name joins the key, the rotate flag and a round letter, so no two writes share a
    // folder.
    ReadInto(first, Written(sheet, c, c.key + std::to_string(c.rotate) + "a", pages));
    EXPECT_GT(pages, 1u);
    // Rotation must turn at least one picture, and an upright layout must turn none.
    EXPECT_EQ(turned > 0, c.rotate) << turned;
    // Sparrow has no animations.
    const bool sets = c.key != "sparrow";
    // Equal counts show that ship_copy, packed as an alias, still reads back as an entry of its
    // own.
    ASSERT_EQ(first.rectList.Count(), sheet.rectList.Count());
    for (const auto& entry : sheet.rectList) {
      const RectPtr read = first.FindName(NameIn(c.key, entry->name));
      ASSERT_TRUE(read) << entry->name;
      EXPECT_TRUE(SamePixels(read->img->Lock(), entry->img->Lock())) << entry->name;
      const std::string root = entry->Parent() ? entry->Parent()->name : "";
      EXPECT_EQ(read->Parent() ? read->Parent()->name : "", sets ? root : "") << entry->name;
    }
    // libGDX keeps a set's order in its indexes; JSON lists each page's members
    // in order, so a set spread over pages comes back in the pages' order.
    if (c.key == "libgdx") {
      EXPECT_EQ(FrameNames(first.FindName("walk")), "walk_1 walk_2 walk_3 walk_4");
    }

    // The count is reset because Written adds to it.
    turned = 0;
    TSheet second(readNotices, 1);
    // The second round trip writes from first, whose names already follow the format, so entries
    // are then matched by name through Contents.
    ReadInto(second, Written(first, c, c.key + std::to_string(c.rotate) + "b", pages));
    const auto before = Contents(first), after = Contents(second);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, content] : before) {
      ASSERT_TRUE(after.count(name)) << name;
      EXPECT_TRUE(SamePixels(*after.at(name).first, *content.first)) << name;
      EXPECT_EQ(after.at(name).second, content.second) << name;
    }
    // Neither read may have raised any notice.
    EXPECT_TRUE(readNotices.messages.empty());
  }
}

TEST_F(AtlasInputTest, OddNamesAreReadAsTheyAreWritten) {
  // The name mixes path separators, quotes, a tab, characters that XML and JSON must escape,
  // non-ASCII bytes and format-like sequences.
  const std::string odd = "a/b\\c\"d\te<>&'\xC3\xBC\xE2\x98\x83 ,:;=%s{}[]";
  Add(odd, Sprite(3, 3, 0, 0, 3, 3, 1));
  for (const std::string key : {"json-hash", "json-array", "sparrow"}) {
    SCOPED_TRACE(key);
    size_t pages = 0;
    TSheet read(notices, 1);
    ReadInto(read, Written(sheet, {key, false}, key, pages));
    ASSERT_EQ(read.rectList.Count(), 1);
    EXPECT_EQ((*read.rectList.begin())->name, odd);
  }
}

struct HostileCase {
  std::string file;
  std::string text;
  std::string error;  // what follows "Cannot read atlas PATH: "
};

// Each broken descriptor must fail with exactly one notice, flagged true, that names the file and
// gives the expected reason. The sheet must stay empty, so nothing from a refused file is kept.
TEST_F(AtlasInputTest, DescriptorsThatCannotBeReadAreCleanErrorsNamingFileAndFrame) {
  // A real 4 x 4 page, so the frame cases fail on their numbers and not on a missing page.
  ASSERT_TRUE(WritePng(Picture(4, 4, 1), dir.File("page.png"), 5));
  // 200 nested arrays, well past the 64-level limit in the expected message.
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  // Builds a one-frame JSON hash descriptor on page.png around the given frame value.
  const auto json = [](const std::string& frame) {
    return "{\"frames\": {\"a\": {\"frame\": " + frame + "}}, \"meta\": {\"image\": \"page.png\"}}";
  };
  const std::vector<HostileCase> cases = {
      {"huge.json", json("{\"x\": 0, \"y\": 0, \"w\": 100000, \"h\": 2}"),
       "frame \"a\": size 100000 x 2 is not 1 to 16384 pixels a side"},
      {"wide.json", json("{\"x\": 0, \"y\": 0, \"w\": 2147483648, \"h\": 2}"),
       "frame \"a\": \"w\" is not a whole number: 2147483648"},
      {"negative.json", json("{\"x\": -1, \"y\": 0, \"w\": 2, \"h\": 2}"), "frame \"a\": negative place -1, 0"},
      {"outside.json", json("{\"x\": 3, \"y\": 0, \"w\": 2, \"h\": 2}"),
       "frame \"a\" lies outside its page: 3, 0, 2 x 2 on a 4 x 4 page"},
      {"text.json", json("{\"x\": \"1\", \"y\": 0, \"w\": 2, \"h\": 2}"),
       "frame \"a\": \"x\" is not a whole number: \"1\""},
      {"norect.json", json("[]"), "frame \"a\": no \"x\""},
      {"deep.json", "{\"frames\": " + deep + "}", "nested deeper than 64 levels"},
      {"nopage.json", "{\"frames\": {}, \"meta\": {\"image\": \"gone.png\"}}",
       "its page gone.png is missing or no PNG, JPEG or BMP picture"},
      {"climb.json", "{\"frames\": {}, \"meta\": {\"image\": \"../page.png\"}}",
       "names a file outside its folder: \"../page.png\""},
      {"truncated.json", json("{\"x\": 0, \"y\": 0, \"w\": 2, \"h\": 2}").substr(0, 40),
       "parse error at line 1, column 41: syntax error while parsing value - unexpected end of input; expected '[', "
       "'{', or a literal"},
      {"set.json",
       "{\"frames\": {\"a\": {\"frame\": {\"x\": 0, \"y\": 0, \"w\": 2, \"h\": 2}}}, \"animations\": {\"run\": "
       "[\"a\", \"b\"]}, \"meta\": {\"image\": \"page.png\"}}",
       "set \"run\" names a missing frame \"b\""},
      {"trim.json",
       "{\"frames\": {\"a\": {\"frame\": {\"x\": 0, \"y\": 0, \"w\": 2, \"h\": 2}, \"spriteSourceSize\": {\"x\": 3, "
       "\"y\": 0}, \"sourceSize\": {\"w\": 4, \"h\": 4}}}, \"meta\": {\"image\": \"page.png\"}}",
       "frame \"a\": its picture at offset 3, 0 does not lie inside its source size 4 x 4"},
      {"cut.xml", "<TextureAtlas imagePath=\"page.png\"><SubTexture name=\"s\" x=\"0\"",
       "not well-formed XML at byte 60: Error parsing start element tag"},
      {"bad.xml", "<TextureAtlas imagePath=\"page.png\"><SubTexture name=\"s\" x=\"0\" y=\"0\" width=\"2x\" "
                  "height=\"2\"/></TextureAtlas>",
       "frame \"s\": width is not a whole number: \"2x\""},
      {"bad.atlas", "\npage.png\nsize: 4, 4\nr\n  rotate: false\n  xy: 1, a\n  size: 2, 2\n",
       "frame \"r\": xy is not a whole number: \"a\""},
      {"big.atlas", "\npage.png\nr\n  xy: 0, 0\n  size: 2, 2\n  orig: 99999, 2\n",
       "frame \"r\": source size 99999 x 2 is not 1 to 16384 pixels a side"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(dir.File(c.file), c.text);
    // Notices are cleared per case so each expectation sees only its own message.
    notices.messages.clear();
    EXPECT_FALSE(AddAtlasEntries(sheet, dir.File(c.file)));
    EXPECT_EQ(notices.messages, (Messages{{"Cannot read atlas " + dir.File(c.file) + ": " + c.error, true}}));
    EXPECT_EQ(sheet.rectList.Count(), 0);
  }
}

}  // namespace
}  // namespace tessarin
