/*
 * Checks that ParseCommandLine turns argument lists into PackOptions fields: the defaults when
 * only inputs are given, each option reaching its field, the font options, the sort and format
 * keys, and the automatic size with its cap. Every test goes through Parse, which adds the program
 * name so each list holds only what a user would type. A parse that works sets options; a refused
 * one is checked through exitCode being kExitUsage. Inputs may sit between options and are still
 * gathered in the order given.
 */
#include <gtest/gtest.h>

#include "cli/pack_options.h"

namespace tessarin {
namespace {

using Texts = std::vector<std::string>;

// Takes the vector by value, so the added name stays local; argc counts that name, and
// arguments.data() is the argv-like array the parser reads.
ParsedCommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "tessarin-pack");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// With only positional arguments every field keeps its default, for instance a 256 x 256 atlas
// with spacing 1, font size 26 and kerning on.
TEST(ParseCommandLineTest, DefaultsWithInputsAlone) {
  const auto parsed = Parse({"a.png", "folder", "b.tsp"});
  ASSERT_TRUE(parsed.options);
  const PackOptions& o = *parsed.options;
  EXPECT_EQ(o.inputs, (Texts{"a.png", "folder", "b.tsp"}));
  EXPECT_EQ(o.output, "");
  EXPECT_EQ(o.format, "tessimage");
  EXPECT_EQ(o.atlas.size.width, 256);
  EXPECT_EQ(o.atlas.size.height, 256);
  EXPECT_EQ(o.atlas.spacing, 1);
  // sortMode stays unset instead of 0, so giving no --sort differs from "--sort area", which is
  // mode 0.
  EXPECT_EQ(o.sortMode, std::nullopt);
  EXPECT_EQ(o.applies, Texts{});
  EXPECT_EQ(o.fonts, std::vector<FontRequest>{});
  EXPECT_EQ(o.charRanges, "");
  EXPECT_EQ(o.fontLayout, GlyphShape::Cells);
  EXPECT_TRUE(o.kerning);
  EXPECT_EQ(o.fontSize, 26);
  EXPECT_EQ(o.cell, std::nullopt);
  EXPECT_EQ(o.projectPath, "");
  EXPECT_FALSE(o.allowUnpacked);
  EXPECT_FALSE(o.quiet);
}

TEST(ParseCommandLineTest, EveryOptionReachesItsField) {
  // in1 sits between two --apply options and in2 comes last, yet both end up in inputs in order;
  // the parser accepts a width of 16384, a height of 1 and a spacing of 0 here.
  const auto parsed = Parse({"-o", "t.png", "-f", "dge", "-W", "16384", "-H", "1", "-s", "0", "--sort", "longest",
                             "--apply", "a=TBoldFilter", "in1", "--apply", "b=TSizeFilter:multiplier=2",
                             "--save-project", "p.tsp", "--allow-unpacked", "-q", "in2"});
  ASSERT_TRUE(parsed.options);
  const PackOptions& o = *parsed.options;
  EXPECT_EQ(o.inputs, (Texts{"in1", "in2"}));
  EXPECT_EQ(o.output, "t.png");
  EXPECT_EQ(o.format, "dge");
  EXPECT_EQ(o.atlas.size.width, 16384);
  EXPECT_EQ(o.atlas.size.height, 1);
  EXPECT_EQ(o.atlas.spacing, 0);
  EXPECT_EQ(o.sortMode, 1);
  EXPECT_EQ(o.applies, (Texts{"a=TBoldFilter", "b=TSizeFilter:multiplier=2"}));
  EXPECT_EQ(o.projectPath, "p.tsp");
  EXPECT_TRUE(o.allowUnpacked);
  EXPECT_TRUE(o.quiet);
}

// With --font no INPUT is needed: a glyph sheet alone is a whole job.
TEST(ParseCommandLineTest, FontOptionsWithoutInputs) {
  // "b.otf:40" carries its own size, while "c:d.ttf" has no number after its colon and is kept
  // whole as the path; --chars-file takes both s.txt and t.txt, so neither becomes an input.
  const auto parsed = Parse({"--font", "a.ttf", "--font-size", "12", "--cell", "10x14", "--font", "b.otf:40",
                             "--font", "c:d.ttf", "--chars", "32-126,0x400", "--chars-file", "s.txt", "t.txt",
                             "--font-layout", "glyphs", "--no-kerning"});
  ASSERT_TRUE(parsed.options);
  const PackOptions& o = *parsed.options;
  EXPECT_EQ(o.inputs, Texts{});
  EXPECT_EQ(o.fonts, (std::vector<FontRequest>{{"a.ttf"}, {"b.otf", 40}, {"c:d.ttf"}}));
  EXPECT_EQ(o.fontSize, 12);
  EXPECT_EQ(o.cell, (GlyphCell{10, 14}));
  EXPECT_EQ(o.charRanges, "32-126,0x400");
  EXPECT_EQ(o.charFiles, (Texts{"s.txt", "t.txt"}));
  EXPECT_EQ(o.fontLayout, GlyphShape::Glyphs);
  EXPECT_FALSE(o.kerning);
}

// Each case must be refused: font sizes 0 and 513, a size too large for an int, the reversed range
// 126-32, a range that is not a number, and an unknown layout name.
TEST(ParseCommandLineTest, BadFontOptionsAreUsageErrors) {
  for (const std::vector<const char*>& arguments :
       {std::vector<const char*>{"--font", "a.ttf:0"}, {"--font", "a.ttf:513"}, {"--font", "a.ttf:99999999999"},
        {"--font", "a.ttf", "--chars", "126-32"}, {"--font", "a.ttf", "--chars", "x"},
        {"--font", "a.ttf", "--font-layout", "tight"}}) {
    // The trace prints the second argument and the last, which together tell the cases apart.
    EXPECT_EQ(Parse(arguments).exitCode, kExitUsage) << arguments[1] << " " << arguments.back();
  }
}

// The three sort keys map to modes 0, 1 and 2 in this order; each listed format name is accepted
// and stored as written.
TEST(ParseCommandLineTest, SortAndFormatKeys) {
  const struct {
    const char* sort;
    int mode;
  } sorts[] = {{"area", 0}, {"longest", 1}, {"perimeter", 2}};
  for (const auto& s : sorts) {
    const auto parsed = Parse({"--sort", s.sort, "a.png"});
    ASSERT_TRUE(parsed.options) << s.sort;
    EXPECT_EQ(parsed.options->sortMode, s.mode) << s.sort;
  }
  for (const char* format : {"tessimage", "monkeyti", "cocos", "dge", "json-hash", "json-array", "sparrow", "libgdx",
                             "bmfont", "none"}) {
    const auto parsed = Parse({"-f", format, "a.png"});
    ASSERT_TRUE(parsed.options) << format;
    EXPECT_EQ(parsed.options->format, format);
  }
}

// Without --size auto the atlas size is fixed and maxSize still defaults to 16384; --max-size 512
// lowers that cap.
TEST(ParseCommandLineTest, AutomaticSizeAndItsCap) {
  const auto plain = Parse({"a.png"});
  ASSERT_TRUE(plain.options);
  EXPECT_FALSE(plain.options->atlas.autoSize);
  EXPECT_EQ(plain.options->atlas.maxSize, 16384);
  const auto capped = Parse({"--size", "auto", "--max-size", "512", "a.png"});
  ASSERT_TRUE(capped.options);
  EXPECT_TRUE(capped.options->atlas.autoSize);
  EXPECT_EQ(capped.options->atlas.maxSize, 512);
}

}  // namespace
}  // namespace tessarin
