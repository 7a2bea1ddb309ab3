#include "files/glyph_sets.h"

#include <gtest/gtest.h>

#include <iterator>

#include "files/descriptor.h"
#include "files/export.h"
#include "formats_sheet.h"

namespace tessarin {
namespace {

const std::string kRefusal =
    "Error: bmfont needs a glyph set (a root with 94 frames of its cell size and glyph advances, as Add Font makes "
    "them); the sheet has none.";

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

// A split strip has cells of one size too, but none advances; a small font's
// narrow glyphs advance by 0 whole pixels and are glyphs all the same.
TEST_F(GlyphSetsTest, Roots94FramesOfOneCellSizeWithAdvancesAreGlyphSets) {
  const RectPtr font = AddSet("font", 94);
  AddSet("short", 93);
  AddSet("long", 95);
  const RectPtr tiny = AddSet("tiny", 94);
  (*std::prev(tiny->aList.end()))->charW = 0;
  const RectPtr strip = AddSet("strip", 94);
  for (const auto& frame : strip->aList) frame->charW = 0;
  const RectPtr mixed = AddSet("mixed", 94);
  (*mixed->aList.begin())->w = 3;
  const RectPtr second = AddSet("second", 94);
  EXPECT_EQ(GlyphSets(sheet), (std::vector<RectPtr>{font, tiny, second}));
}

TEST_F(GlyphSetsTest, BmFontIsRefusedForASheetWithoutAGlyphSet) {
  AddSet("short", 93);
  EXPECT_EQ(DescriptorRefusal(sheet, "bmfont"), kRefusal);
  EXPECT_EQ(DescriptorRefusal(sheet, "json-hash"), std::nullopt);
  EXPECT_EQ(WriteExport(sheet, SheetLayout(sheet, {16, 16}), {dir.File("sheet.png"), "bmfont", ""}).refusal, kRefusal);
  EXPECT_TRUE(dir.Listing().empty());
  EXPECT_TRUE(DescriptorDocument(sheet, "sheet.png", "bmfont", {16, 16}).outputs.empty());
}

// With several sets each gets its own file named after its root; a name that
// would reach into another folder stays in the descriptor's.
TEST_F(GlyphSetsTest, SeveralGlyphSetsWriteOneFileEach) {
  AddSet("small", 94);
  AddSet("big/../x", 94);
  const TExportResult written = WriteExport(sheet, SheetLayout(sheet, {256, 8}), {dir.File("sheet.png"), "bmfont", ""});
  const std::vector<std::string> files = {dir.File("sheet_small.fnt"), dir.File("sheet_big_.._x.fnt")};
  EXPECT_EQ(written.files, (std::vector{dir.File("sheet.png"), files[0], files[1]}));
  EXPECT_TRUE(ReadBytes(files[0]).starts_with("info face=\"small\" size=3 "));
  EXPECT_TRUE(ReadBytes(files[1]).starts_with("info face=\"big/../x\" size=3 "));
  EXPECT_NE(ReadBytes(files[1]).find("\nchar id=126 x=186 y=3 width=2 height=3 xoffset=0 yoffset=0 xadvance=2 "
                                     "page=0 chnl=15\n"),
            std::string::npos);
  EXPECT_TRUE(notices.messages.empty());
}

}  // namespace
}  // namespace tessarin
