// Mustache templates: which parse, how they render, the data they are given,
// and the formats written from them refusing what they cannot hold.

#include <filesystem>

#include <nlohmann/json.hpp>

#include "files/descriptor.h"
#include "files/export.h"
#include "files/mustache_template.h"
#include "files/template_data.h"
#include "files_fixture.h"
#include "layout/atlas_layout.h"

namespace tessarin {
namespace {

// nullopt means the template parses; otherwise the error names the line, counted by newlines from
// 1, where the bad tag sits or the unclosed section opened.
TEST(TemplateSyntaxTest, BrokenTemplatesNameTheLine) {
  const struct {
    std::string text;
    std::optional<std::string> error;
  } cases[] = {
      {"{{#rects}}{{{name}}} {{&name}}{{! note }}{{/rects}}", std::nullopt},
      {"{{=<% %>=}}\n{{x}}<%#a%><%b%><%/a%>\n<%={{ }}=%>{{^c}}{{/c}}", std::nullopt},
      {"a\n{{#rects}}\n{{name}}\n", "line 2: the section \"rects\" opened here is never closed"},
      {"a\n{{/rects}}", "line 2: \"rects\" closes no open section"},
      {"{{#a}}\n{{#b}}\n{{/a}}", "line 3: \"a\" closes the section \"b\" opened on line 2"},
      {"x\n\n{{name", "line 3: a tag opened here is never closed"},
      {"{{{name}}", "line 1: a tag opened here is never closed"},
      {"{{=<%=}}", "line 1: a delimiter change needs two delimiters"},
      {"\n{{ }}", "line 2: a tag names nothing"},
  };
  for (const auto& c : cases) EXPECT_EQ(TemplateSyntaxError(c.text), c.error) << c.text;
}

TEST(RenderTemplateTest, RendersAsMustacheJs) {
  const TTemplateValue data = TTemplateValue::Object{
      {"name", "a&<>\"'/`=b"},
      {"half", 2.5},
      {"whole", 3.0},
      {"third", 1.0 / 3},
      {"no", false},
      {"list", TTemplateValue::Array{TTemplateValue::Object{{"v", 1}}, TTemplateValue::Object{{"v", 0}}}},
  };
  // Double braces escape each of the eight characters shown as HTML entities; triple braces and
  // the & form output the text raw.
  EXPECT_EQ(RenderTemplate("{{name}}|{{{name}}}|{{&name}}", data),
            "a&amp;&lt;&gt;&quot;&#39;&#x2F;&#x60;&#x3D;b|a&<>\"'/`=b|a&<>\"'/`=b");
  // Numbers print in shortest form, 3.0 as 3 and one third with sixteen digits; false skips its
  // section and shows the inverted one.
  EXPECT_EQ(RenderTemplate("{{half}} {{whole}} {{third}} {{#no}}x{{/no}}{{^no}}y{{/no}}", data),
            "2.5 3 0.3333333333333333 y");
  // Section tags alone on a line drop with their newline; 0 is false, so "!" follows only 1; a
  // missing dotted name renders empty.
  EXPECT_EQ(RenderTemplate("{{#list}}\n{{v}}{{#v}}!{{/v}}\n{{/list}}\n{{missing.x}}.", data), "1!\n0\n.");
}

class TemplateDataTest : public FilesTest {
 protected:
  // Lays the sheet out on a 16 by 16 atlas with trimming, renders the json template and parses its
  // single output, named after the atlas.
  nlohmann::json Data() {
    TAtlasOptions options;
    options.size = {16, 16};
    options.trim = true;
    const auto layout = LayOut(sheet, options);
    EXPECT_TRUE(layout);
    const TUserTemplate user{"", "json", true};
    const TDescriptorDocument document = TemplateDocument(sheet, *layout, dir.File("atlas.png"), user, false);
    EXPECT_EQ(document.outputs.size(), 1u);
    EXPECT_EQ(document.outputs.at(0).file, dir.File("atlas.json"));
    return nlohmann::json::parse(document.outputs.at(0).bytes);
  }
};

TEST_F(TemplateDataTest, EntriesCarryTheirMarksOnlyWhenSet) {
  const RectPtr plain = AddPicture("plain", 3, 2, 1);
  const RectPtr marked = AddPicture("marked", 4, 4, 2);
  marked->pivot = TPivot{0.25, 1.5};
  marked->nineSlice = TNineSlice{{1, 2, 1, 0}, TEdges{0, 1, 0, 1}};
  const nlohmann::json rects = Data().at("rects");
  ASSERT_EQ(rects.size(), 2u);
  // Entries without a pivot or nine-slice leave those keys out rather than writing defaults.
  EXPECT_FALSE(rects[0].contains("pivot"));
  EXPECT_FALSE(rects[0].contains("nineSlice"));
  EXPECT_EQ(rects[1].at("pivot"), nlohmann::json::parse(R"({"x": 0.25, "y": 1.5})"));
  EXPECT_EQ(rects[1].at("nineSlice"),
            nlohmann::json::parse(R"({"left": 1, "top": 2, "right": 1, "bottom": 0,
                                      "padding": {"left": 0, "top": 1, "right": 0, "bottom": 1}})"));
  // first and last mark each entry's place in the list: of two entries the first is only first and
  // the second only last.
  EXPECT_EQ(std::pair(rects[0].at("first"), rects[0].at("last")), std::pair(nlohmann::json(true), nlohmann::json(false)));
  EXPECT_EQ(std::pair(rects[1].at("first"), rects[1].at("last")), std::pair(nlohmann::json(false), nlohmann::json(true)));
}

TEST_F(TemplateDataTest, TrimmedPicturesSayTheirMarginsAndCentre) {
  // Two opaque pixels at (1,1) and (2,1) in a 6 by 5 picture trim to a 2 by 1 piece at (1,1),
  // leaving right 6-1-2=3 and bottom 5-1-1=3.
  TPixmap picture(6, 5, PixelFormat::RGBA8888);
  picture.WritePixel(1, 1, Argb(255, 1, 2, 3));
  picture.WritePixel(2, 1, Argb(255, 1, 2, 3));
  sheet.CreateFromImage(TImage::FromPixmap(std::move(picture)), "dot", 0);
  const nlohmann::json rect = Data().at("rects").at(0);
  EXPECT_EQ(rect.at("spriteSourceSize"), nlohmann::json::parse(R"({"x": 1, "y": 1, "w": 2, "h": 1})"));
  EXPECT_EQ(rect.at("margin"), nlohmann::json::parse(R"({"left": 1, "top": 1, "right": 3, "bottom": 3})"));
  // From the whole's centre (3, 2.5) to the piece's (2, 1.5), y up.
  EXPECT_EQ(rect.at("centerOffset"), nlohmann::json::parse(R"({"x": -1, "y": 1})"));
  // Half sizes of the trimmed piece: 2/2 = 1 and 1/2 = 0.5.
  EXPECT_EQ(rect.at("frame").at("hw"), 1);
  EXPECT_EQ(rect.at("frame").at("hh"), 0.5);
}

TEST_F(TemplateDataTest, SetsListTheirMembersInFrameOrder) {
  const RectPtr walk = AddPicture("walk", 2, 2, 1);
  AddPicture("other", 2, 2, 2);
  // walk2 is linked before walk1, so frames follow link order after the root, not name order;
  // other has no frames and forms no set.
  TSheet::LinkFrame(walk, AddPicture("walk2", 2, 2, 3));
  TSheet::LinkFrame(walk, AddPicture("walk1", 2, 2, 4));
  const nlohmann::json sets = Data().at("sets");
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].at("name"), "walk");
  std::vector<std::string> frames;
  for (const auto& frame : sets[0].at("frames")) frames.push_back(frame.at("name"));
  EXPECT_EQ(frames, (std::vector<std::string>{"walk", "walk2", "walk1"}));
}

TEST(CssClassNameTest, NamesBecomeValidClassNames) {
  // The slash, space and dot shown become underscores, a leading digit or hyphen gains an
  // underscore, empty becomes "_", and é is kept.
  const std::pair<std::string, std::string> cases[] = {
      {"walk-1_a", "walk-1_a"}, {"sub/walk 2.png", "sub_walk_2_png"}, {"1up", "_1up"},
      {"-x", "_-x"},            {"", "_"},                            {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const auto& [name, css] : cases) EXPECT_EQ(CssClassName(name), css) << name;
}

class TemplateFormatsTest : public FilesTest {
 protected:
  TExportResult Export(const std::string& key) {
    // Exports the sheet's current places on a 16 by 16 atlas to atlas.png in the format named by
    // key.
    return WriteExport(sheet, SheetLayout(sheet, {16, 16}), {dir.File("atlas.png"), key, ""});
  }
};

TEST_F(TemplateFormatsTest, WhatAFormatCannotHoldIsRefusedWithNothingWritten) {
  const struct {
    std::string key;
    std::vector<std::string> names;
    std::string refusal;
  } cases[] = {
      {"css", {"a b", "a_b"}, "The css format would give \"a b\" and \"a_b\" the one class name a_b; rename one of them. Nothing was written."},
      {"phaser3", {"say \"hi\""}, "The phaser3 format cannot hold the name \"say \"hi\"\" (a quotation mark); nothing was written."},
      {"phaser3", {"back\\slash"}, "The phaser3 format cannot hold the name \"back\\slash\" (a backslash); nothing was written."},
      {"cocos2d-plist", {"bell\x07"}, "The cocos2d-plist format cannot hold the name \"bell\\x07\" (a control character); nothing was written."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    sheet.Clear();
    // Entries sit three pixels apart and are marked packed, so each case has a laid-out sheet to
    // export.
    int x = 0;
    for (const auto& name : c.names) {
      const RectPtr entry = AddPicture(name, 2, 2, x + 1);
      entry->x = x;
      entry->packed = 1;
      x += 3;
    }
    const TExportResult result = Export(c.key);
    EXPECT_EQ(result.refusal, c.refusal);
    // The refusal comes before any writing: not even the atlas image exists.
    EXPECT_FALSE(std::filesystem::exists(dir.File("atlas.png")));
  }
}

}  // namespace
}  // namespace tessarin
