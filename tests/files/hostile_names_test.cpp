#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "atlas_readers.h"
#include "files/descriptor.h"
#include "files/export.h"
#include "files/name_rules.h"
#include "formats_sheet.h"

namespace tessarin {
namespace {

// Each format is exported and read back by its own reader: every entry must
// come back as a distinct name at its rectangle, or the export is refused with
// a message that names the entry. Nothing in between.

const std::vector<std::string> kFormats = {"tessimage", "monkeyti", "cocos",   "dge",
                                           "json-hash", "json-array", "sparrow", "libgdx"};
const std::set<std::string> kByteFormats = {"tessimage", "monkeyti", "cocos", "dge"};

struct NameCase {
  std::string name;
  std::set<std::string> refusedBy;
};

std::set<std::string> Bytes(std::set<std::string> more = {}) {
  more.insert(kByteFormats.begin(), kByteFormats.end());
  return more;
}

const NameCase kNames[] = {
    {"colon: x", {"libgdx"}},
    {"", {"libgdx"}},
    {"   ", {"libgdx"}},
    {" lead", {"libgdx"}},
    {"trail ", {"libgdx"}},
    {"tab\tinside", Bytes()},
    {"ctrl\x01", Bytes({"sparrow", "libgdx"})},
    {"line\nbreak", Bytes({"libgdx"})},
    {"cr\rname", Bytes({"libgdx"})},
    {"comma, x", Bytes()},
    {"quote\" & <angle> 'apos'", {}},
    {"caf\xC3\xA9", {}},
    {"\xE6\x97\xA5\xE6\x9C\xAC", Bytes()},
    {"del\x7F", Bytes()},
    {"nel\xC2\x85", Bytes()},
    {"#hash=eq\\back/slash", {}},
};

class HostileNamesTest : public FilesTest {
 protected:
  // The entries "before", name, "after", 4 x 4 spacers placed in a row.
  void BuildSheet(const std::string& name) {
    int x = 0;
    for (const auto& each : {std::string("before"), name, std::string("after")}) {
      Placed(sheet.Create(each, 4, 4, -10, -10), x, 0);
      x += 5;
    }
  }

  // Every entry of the sheet as a region, in name order: a JSON hash's reader need not keep the file's order.
  std::vector<TReadRegion> Expected(const std::string& key) const {
    std::vector<TReadRegion> regions;
    for (const auto& entry : sheet.rectList) {
      regions.push_back({entry->name, key == "dge" ? 0 : -1, entry->x, entry->y, entry->w, entry->h});
    }
    return Sorted(regions);
  }

  static std::vector<TReadRegion> Sorted(std::vector<TReadRegion> regions) {
    std::sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return regions;
  }
};

TEST_F(HostileNamesTest, EveryEntryReadsBackDistinctOrTheExportIsRefusedNamingIt) {
  for (const auto& c : kNames) {
    for (const auto& key : kFormats) {
      SCOPED_TRACE(key + " " + ShownText(c.name));
      sheet.Clear();
      BuildSheet(c.name);
      ASSERT_EQ(sheet.FindName(c.name), *std::next(sheet.rectList.begin()));
      const TExportResult result = WriteExport(sheet, SheetLayout(sheet, {16, 8}), {dir.File("sheet.png"), key, ""});
      EXPECT_EQ(result.refusal.has_value(), c.refusedBy.count(key) == 1);
      if (result.refusal) {
        EXPECT_NE(result.refusal->find(ShownText(c.name)), std::string::npos) << *result.refusal;
        continue;
      }
      ASSERT_EQ(result.files.size(), 2u);
      std::vector<TReadRegion> read;
      try {
        read = Sorted(ReadAtlas(ReadBytes(result.files[1]), key).regions);
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
      EXPECT_EQ(read, Expected(key));
    }
  }
}

// A libGDX set goes by its root's name; a colon in a frame's own name is never written.
TEST_F(HostileNamesTest, LibGdxChecksTheNamesItWritesOnly) {
  const RectPtr root = Placed(sheet.Create("walk", 4, 4, -10, -10), 0, 0);
  TSheet::LinkFrame(root, Placed(sheet.Create("walk: 1", 4, 4, -10, -10), 5, 0));
  const TExportResult result = WriteExport(sheet, SheetLayout(sheet, {16, 8}), {dir.File("sheet.png"), "libgdx", ""});
  ASSERT_TRUE(result.Written());
  EXPECT_EQ(ReadLibGdx(ReadBytes(dir.File("sheet.atlas"))).regions,
            (std::vector<TReadRegion>{{"walk", 0, 0, 0, 4, 4}, {"walk", 1, 5, 0, 4, 4}}));
}

struct TextureCase {
  std::string file;
  std::set<std::string> refusedBy;
};

// The descriptor must name the texture by the bytes of its name on disk.
TEST_F(HostileNamesTest, TextureFileNamesAreWrittenAsOnDiskOrRefused) {
  BuildFormatsSheet(sheet);
  const TextureCase cases[] = {
      {"colon:x.png", {"libgdx"}},
      {"quo\"te.png", {"bmfont"}},
      {"caf\xC3\xA9.png", {"cocos", "dge"}},
      {"comma,x.png", {"cocos", "dge"}},
      {"caf\xE9.png", {"cocos", "dge", "json-hash", "json-array", "sparrow", "libgdx", "bmfont", "bmfont-xml"}},
  };
  for (const auto& c : cases) {
    for (const auto& key : {"cocos", "dge", "json-hash", "json-array", "sparrow", "libgdx", "bmfont", "bmfont-xml"}) {
      SCOPED_TRACE(std::string(key) + " " + ShownText(c.file));
      const TExportResult result = WriteExport(sheet, SheetLayout(sheet, kFormatsTexture), {dir.File(c.file), key, ""});
      EXPECT_EQ(result.refusal.has_value(), c.refusedBy.count(key) == 1);
      if (result.refusal) {
        EXPECT_NE(result.refusal->find(ShownText(c.file)), std::string::npos) << *result.refusal;
        continue;
      }
      EXPECT_EQ(ReadAtlas(ReadBytes(result.files.at(1)), key).textures, std::vector{c.file});
    }
  }
}

}  // namespace
}  // namespace tessarin
