/*
 * Checks each descriptor format against a golden file, then reads it back with an independent
 * parser. SetUp fills the fixture's sheet with the formats sheet. Text renders one format for a 64
 * x 32 texture at out/sheet.png. Packed, Frame, Animations and Meta rebuild the expected JSON from
 * the sheet itself, so the read-back tests do not depend on the golden bytes. The BMFont test
 * turns the text and XML forms into the same "tag key=value" lines so they can be compared, and
 * the last test goes through WriteExport into the temporary folder.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <sstream>

#include "files/descriptor.h"
#include "files/export.h"
#include "formats_sheet.h"

namespace tessarin {
namespace {

using nlohmann::json;

// The golden file's bytes, with "@VERSION@" standing for the program's version.
std::string Golden(const std::string& name) {
  std::string bytes = ReadBytes(std::string(TESSARIN_TEST_DATA) + "/formats/" + name);
  const std::string marker = "@VERSION@";
  // Only the first "@VERSION@" is replaced, so a golden file may hold the marker at most once and
  // still match.
  if (const size_t at = bytes.find(marker); at != std::string::npos) bytes.replace(at, marker.size(), TESSARIN_VERSION);
  return bytes;
}

class FormatsTest : public FilesTest {
 protected:
  void SetUp() override { BuildFormatsSheet(sheet); }

  // The texture path out/sheet.png is why the image fields are expected to read just sheet.png, as
  // in Meta.
  std::string Text(const std::string& key) { return DescriptorText(sheet, "out/sheet.png", key, kFormatsTexture); }

  // The packed entries in sheet order, which is also the listing order of this sheet.
  std::vector<RectPtr> Packed() const {
    // Lost and g126 fail the packed test, which leaves hero, gap, the three walk entries and the
    // 94 packed glyph cells: 99 entries.
    std::vector<RectPtr> packed;
    for (const auto& entry : sheet.rectList) {
      if (entry->packed) packed.push_back(entry);
    }
    return packed;
  }

  // Every frame is expected untrimmed and unrotated, with its source rectangle equal to its full w
  // x h.
  static json Frame(const TRect& entry) {
    return {{"frame", {{"x", entry.x}, {"y", entry.y}, {"w", entry.w}, {"h", entry.h}}},
            {"rotated", false},
            {"trimmed", false},
            {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", entry.w}, {"h", entry.h}}},
            {"sourceSize", {{"w", entry.w}, {"h", entry.h}}}};
  }

  // The packed members of the two sets, each from its root on: g126 is not packed.
  json Animations() const {
    // The root comes first, then g33 to g125; g126 is missing because it is not packed.
    json glyphs = json::array({kAwkwardName});
    for (int code = 33; code <= 125; ++code) glyphs.push_back("g" + std::to_string(code));
    return {{"walk", {"walk", "walk1", "walk2"}}, {kAwkwardName, glyphs}};
  }

  // The size must match kFormatsTexture, and scale is expected as the string "1", not a number.
  static json Meta() {
    return {{"app", "Tessarin"}, {"version", TESSARIN_VERSION}, {"image", "sheet.png"},
            {"format", "RGBA8888"},  {"size", {{"w", 64}, {"h", 32}}}, {"scale", "1"}};
  }
};

TEST_F(FormatsTest, EachFormatWritesItsGoldenFile) {
  const struct {
    std::string key, file, golden;
  } cases[] = {
      {"json-hash", "out/sheet.json", "json-hash.json"}, {"json-array", "out/sheet.json", "json-array.json"},
      {"sparrow", "out/sheet.xml", "sparrow.xml"},       {"libgdx", "out/sheet.atlas", "libgdx.atlas"},
      {"bmfont", "out/sheet.fnt", "bmfont.fnt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Each key must yield exactly one output, named with its own extension next to the texture.
    const TDescriptorDocument document = DescriptorDocument(sheet, "out/sheet.png", c.key, kFormatsTexture);
    EXPECT_EQ(document.outputs, (std::vector<TDescriptorOutput>{{c.file, Golden(c.golden)}}));
    EXPECT_EQ(document.leftOut, c.key == "bmfont" ? 1 : 2);  // g126, and lost where it could be listed
    // The path is given without .png here and must still map to the key's file; the bmfont-xml
    // check below passes the .png form.
    EXPECT_EQ(DescriptorFileForPng("out/sheet", c.key), c.file);
  }
}

TEST_F(FormatsTest, JsonHashReadsBackWithEveryField) {
  const json atlas = json::parse(Text("json-hash"));
  json frames = json::object();
  for (const auto& entry : Packed()) frames[entry->name] = Frame(*entry);
  // nlohmann::json compares objects by key, not by order, so this checks only content; the
  // json-array test checks order.
  EXPECT_EQ(atlas, (json{{"frames", frames}, {"animations", Animations()}, {"meta", Meta()}}));
  EXPECT_TRUE(atlas["frames"].contains(kAwkwardName));
  EXPECT_FALSE(atlas["frames"].contains("lost"));
}

TEST_F(FormatsTest, JsonArrayReadsBackWithEveryFieldInOrder) {
  const json atlas = json::parse(Text("json-array"));
  json frames = json::array();
  for (const auto& entry : Packed()) {
    json frame = Frame(*entry);
    frame["filename"] = entry->name;
    frames.push_back(frame);
  }
  EXPECT_EQ(atlas, (json{{"frames", frames}, {"animations", Animations()}, {"meta", Meta()}}));
}

TEST_F(FormatsTest, SparrowReadsBackWithEveryAttribute) {
  pugi::xml_document document;
  const std::string text = Text("sparrow");
  // Asserted, because a failed load would leave empty child lists that compare as if nothing were
  // written.
  ASSERT_TRUE(document.load_string(text.c_str()));
  const pugi::xml_node atlas = document.child("TextureAtlas");
  EXPECT_STREQ(atlas.attribute("imagePath").value(), "sheet.png");
  std::vector<std::string> read, expected;
  for (const pugi::xml_node sub : atlas.children()) {
    std::string line = sub.name();
    for (const pugi::xml_attribute attribute : sub.attributes()) {
      // Attributes come in document order, so the line also checks their order and that no others
      // appear.
      line += std::string(" ") + attribute.name() + "=" + attribute.value();
    }
    read.push_back(line);
  }
  for (const auto& entry : Packed()) {
    expected.push_back("SubTexture name=" + entry->name + " x=" + std::to_string(entry->x) + " y=" +
                       std::to_string(entry->y) + " width=" + std::to_string(entry->w) +
                       " height=" + std::to_string(entry->h));
  }
  EXPECT_EQ(read, expected);
}

// The tags and values of a BMFont text file, each line as "tag key=value ...",
// quotes taken off, in order.
std::vector<std::string> TextTags(const std::string& text) {
  std::vector<std::string> tags;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::string tag;
    bool quoted = false;
    for (const char c : line) {
      // Each double quote is dropped and everything else is kept, so "small" and small read alike.
      if (c == '"') quoted = !quoted;
      else tag += c;
    }
    tags.push_back(tag);
  }
  return tags;
}

// The same of a BMFont XML file, read by an XML parser: the elements that carry
// attributes, in document order; chars' count stands where the text form has it.
std::vector<std::string> XmlTags(const std::string& xml) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(xml.c_str()));
  std::vector<std::string> tags;
  const auto add = [&tags](const pugi::xml_node& node) {
    std::string tag = node.name();
    for (const pugi::xml_attribute attribute : node.attributes()) {
      tag += std::string(" ") + attribute.name() + "=" + attribute.value();
    }
    tags.push_back(tag);
  };
  const pugi::xml_node font = document.child("font");
  add(font.child("info"));
  add(font.child("common"));
  add(font.child("pages").child("page"));
  add(font.child("chars"));
  // The char elements follow the chars line, matching the text form where the count precedes the
  // char lines.
  for (const pugi::xml_node glyph : font.child("chars").children("char")) add(glyph);
  return tags;
}

// The text form has no escapes and gives the face's quotes as apostrophes; XML keeps them.
TEST_F(FormatsTest, BmFontXmlHoldsWhatTheTextFormHolds) {
  std::vector<std::string> text = TextTags(Text("bmfont"));
  // Four header lines (info, common, page, chars), plus one line for each of the 94 packed glyphs.
  ASSERT_EQ(text.size(), 4u + 94u);
  // The trailing space keeps the match from running into the next attribute.
  const std::string face = "info face=Font 'D\xC3\xA9j\xC3\xA0' & C\xC3\xB6 ";
  ASSERT_TRUE(text[0].starts_with(face));
  // The apostrophe form is swapped for the UTF-8 name with its double quotes, as the XML parser
  // unescapes it.
  text[0].replace(0, face.size(), "info face=" + kAwkwardName + " ");
  EXPECT_EQ(XmlTags(Text("bmfont-xml")), text);
  EXPECT_EQ(DescriptorFileForPng("out/sheet.png", "bmfont-xml"), "out/sheet.xml");
}

TEST_F(FormatsTest, LeftOutEntriesAreCountedInANotice) {
  // Each export lays the sheet out anew from the same texture size.
  const TExportResult hash = WriteExport(sheet, SheetLayout(sheet, kFormatsTexture), {dir.File("sheet.png"), "json-hash", ""});
  const TExportResult font = WriteExport(sheet, SheetLayout(sheet, kFormatsTexture), {dir.File("sheet.png"), "bmfont", ""});
  EXPECT_EQ(hash.files, (std::vector{dir.File("sheet.png"), dir.File("sheet.json")}));
  // Two entries means lost and g126; bmfont counts g126 alone, and the note then uses the singular
  // "entry".
  EXPECT_EQ(hash.notes, std::vector{"Left out of " + dir.File("sheet.json") + ": 2 entries that are not packed."});
  EXPECT_EQ(font.notes, std::vector{"Left out of " + dir.File("sheet.fnt") + ": 1 entry that is not packed."});
}

}  // namespace
}  // namespace tessarin
