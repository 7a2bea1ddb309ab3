#include "files/glyph_sets.h"

#include <gtest/gtest.h>

#include <iterator>

#include "files/descriptor.h"
#include "formats_sheet.h"

namespace tessarin {
namespace {

const std::string kRefusal =
    "Error: bmfont needs a glyph set (a root whose 94 frames all have a glyph advance, as Add Font makes them); "
    "the sheet has none.";

class GlyphSetsTest : public FilesTest {
 protected:
  // A root named name with `frames` frames of advance 2, each 2 x 3, all packed.
  RectPtr AddSet(const std::string& name, int frames) {
    const RectPtr root = Placed(sheet.Create(name, 2, 3, -10, -10), 0, 0);
    for (int i = 0; i < frames; ++i) {
      const RectPtr frame = Placed(sheet.Create(name + "_" + std::to_string(i), 2, 3, -10, -10), 2 * i, 3);
      frame->charW = 2;
      TSheet::LinkFrame(root, frame);
    }
    return root;
  }
};

TEST_F(GlyphSetsTest, OnlyRootsWhose94FramesAllAdvanceAreGlyphSets) {
  const RectPtr font = AddSet("font", 94);
  AddSet("short", 93);
  AddSet("long", 95);
  const RectPtr silent = AddSet("silent", 94);
  (*std::prev(silent->aList.end()))->charW = 0;  // one frame without an advance
  const RectPtr second = AddSet("second", 94);
  EXPECT_EQ(GlyphSets(sheet), (std::vector<RectPtr>{font, second}));
}

TEST_F(GlyphSetsTest, BmFontIsRefusedForASheetWithoutAGlyphSet) {
  AddSet("short", 93);
  EXPECT_EQ(DescriptorRefusal(sheet, "bmfont"), kRefusal);
  EXPECT_EQ(DescriptorRefusal(sheet, "json-hash"), std::nullopt);
  const TDescriptorWritten written = WriteDescriptor(sheet, dir.File("sheet.tsi"), "bmfont", {16, 16});
  EXPECT_FALSE(written.complete);
  EXPECT_TRUE(written.files.empty());
  EXPECT_EQ(notices.messages, (Messages{{kRefusal, false}}));
  EXPECT_TRUE(dir.Listing().empty());
  EXPECT_TRUE(DescriptorDocument(sheet, "sheet.tsi", "bmfont", {16, 16}).outputs.empty());
}

// With several sets each gets its own file named after its root; a name that
// would reach into another folder stays in the descriptor's.
TEST_F(GlyphSetsTest, SeveralGlyphSetsWriteOneFileEach) {
  AddSet("small", 94);
  AddSet("big/../x", 94);
  const TDescriptorWritten written = WriteDescriptor(sheet, dir.File("sheet.tsi"), "bmfont", {256, 8});
  const std::vector<std::string> files = {dir.File("sheet_small.fnt"), dir.File("sheet_big_.._x.fnt")};
  EXPECT_TRUE(written.complete);
  EXPECT_EQ(written.files, files);
  EXPECT_TRUE(ReadBytes(files[0]).starts_with("info face=\"small\" size=3 "));
  EXPECT_TRUE(ReadBytes(files[1]).starts_with("info face=\"big/../x\" size=3 "));
  EXPECT_NE(ReadBytes(files[1]).find("\nchar id=126 x=186 y=3 width=2 height=3 xoffset=0 yoffset=0 xadvance=2 "
                                     "page=0 chnl=15\n"),
            std::string::npos);
  EXPECT_TRUE(notices.messages.empty());
}

}  // namespace
}  // namespace tessarin
