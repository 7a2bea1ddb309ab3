#include "files/bmfont.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "files/descriptor_entries.h"
#include "files/glyph_sets.h"
#include "files/line_text.h"
#include "files/xml_text.h"
#include "platform/paths.h"
#include "support/text_format.h"

namespace tessarin {
namespace {

// A quoted value that no reader looks up by: the format has no escapes, so a
// quote inside becomes an apostrophe.
std::string Quoted(const std::string& text) {
  std::string value = LineText(text);
  std::replace(value.begin(), value.end(), '"', '\'');
  return "\"" + value + "\"";
}

// The root's name as part of a file name: characters that would name another
// folder or that file systems refuse become underscores.
std::string FileNamePart(const std::string& name) {
  std::string part = LineText(name);
  for (char& c : part) {
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return part;
}

// One line of the format: a tag and its fields, some of them quoted in the
// text form (the XML form quotes every value).
struct TBmFontTag {
  std::string tag;
  std::vector<std::tuple<std::string, std::string, bool>> fields;  // key, value, quoted
};

std::string Number(int value) { return std::to_string(value); }

// How much the export resampled the set's pictures: the first placed glyph's
// placed height against its own; 1 when none is placed.
double SetScale(const TDescriptorInput& input, const std::vector<RectPtr>& glyphs) {
  for (const RectPtr& glyph : glyphs) {
    if (const TPlacedFrame* placed = input.layout.Find(*glyph)) return static_cast<double>(placed->sourceH) / glyph->h;
  }
  return 1.0;
}

int Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }

// The set's line as the font measures it: its size, line height and base.
struct TLineMetrics {
  int size = 0;
  int lineHeight = 0;
  int base = 0;
};

// A marked set takes its line from the font; an older cell set from its cell
// height after resampling (the root's whole picture as placed).
TLineMetrics LineMetrics(const TDescriptorInput& input, const TRect& root, double scale) {
  if (root.glyph && root.glyph->font) {
    const TFontMetrics& font = *root.glyph->font;
    return {Scaled(font.size, scale), Scaled(font.lineHeight, scale), Scaled(font.base, scale)};
  }
  const TPlacedFrame* placed = input.layout.Find(root);
  const int cell = placed ? placed->sourceH : root.h;
  return {cell, cell, cell};
}

std::vector<TBmFontTag> HeaderTags(const TDescriptorInput& input, const TRect& root, const TLineMetrics& line) {
  const TTextureSize& size = input.pages.front().size;
  std::vector<TBmFontTag> tags = {
      {"info",
       {{"face", root.name, true}, {"size", Number(line.size), false}, {"bold", "0", false}, {"italic", "0", false},
        {"charset", "", true}, {"unicode", "1", false}, {"stretchH", "100", false}, {"smooth", "0", false},
        {"aa", "1", false}, {"padding", "0,0,0,0", false}, {"spacing", "0,0", false}}},
      {"common",
       {{"lineHeight", Number(line.lineHeight), false}, {"base", Number(line.base), false},
        {"scaleW", Number(size.width), false}, {"scaleH", Number(size.height), false},
        {"pages", Number(static_cast<int>(input.pages.size())), false}, {"packed", "0", false}}},
  };
  for (size_t page = 0; page < input.pages.size(); ++page) {
    tags.push_back({"page", {{"id", Number(static_cast<int>(page)), false},
                             {"file", input.check.File(input.pages[page].textureName), true}}});
  }
  return tags;
}

// Where a glyph's placed pixels go against the pen, as BMFont says it.
struct TGlyphPlacement {
  int id = 0;
  int xoffset = 0;  // from the pen to the placed pixels' left edge
  int yoffset = 0;  // from the top of the line to their top edge
  int xadvance = 0;
};

// A marked glyph: the pen's point in the picture, moved with an effect's
// growth on every side and resampled with the picture, against the placed
// (possibly trimmed) pixels. An older cell: its cell box, placed at the pen.
TGlyphPlacement Placement(const TRect& glyph, const TPlacedFrame& placed, int cellCode, const TLineMetrics& line) {
  if (!glyph.glyph) return {cellCode, placed.offsetX, placed.offsetY, placed.advance};
  const TGlyphMark& mark = *glyph.glyph;
  const double scaleX = static_cast<double>(placed.sourceW) / glyph.w;
  const double scaleY = static_cast<double>(placed.sourceH) / glyph.h;
  return {static_cast<int>(mark.code), placed.offsetX - Scaled(mark.OriginX(glyph.w), scaleX),
          line.base + placed.offsetY - Scaled(mark.OriginY(glyph.h), scaleY), Scaled(mark.advance, scaleX)};
}

TBmFontTag CharTag(const TPlacedFrame& glyph, const TGlyphPlacement& place) {
  return {"char",
          {{"id", Number(place.id), false}, {"x", Number(glyph.x), false}, {"y", Number(glyph.y), false},
           {"width", Number(glyph.w), false}, {"height", Number(glyph.h), false},
           {"xoffset", Number(place.xoffset), false}, {"yoffset", Number(place.yoffset), false},
           {"xadvance", Number(place.xadvance), false}, {"page", Number(glyph.page), false}, {"chnl", "15", false}}};
}

// The set's header, the tags of its packed glyphs and of the kerning pairs
// between them; adds the glyphs not packed to leftOut.
struct TFontTags {
  std::vector<TBmFontTag> header;  // info, common, then one page tag per page
  std::vector<TBmFontTag> chars;
  std::vector<TBmFontTag> kernings;
};

std::vector<TBmFontTag> KerningTags(const TRect& root, const std::set<int>& written, double scale) {
  std::vector<TBmFontTag> tags;
  if (!root.glyph || !root.glyph->font) return tags;
  for (const TKerningPair& pair : root.glyph->font->kernings) {
    const int amount = Scaled(pair.amount, scale);
    if (amount == 0 || !written.contains(static_cast<int>(pair.first)) ||
        !written.contains(static_cast<int>(pair.second))) {
      continue;
    }
    tags.push_back({"kerning",
                    {{"first", Number(static_cast<int>(pair.first)), false},
                     {"second", Number(static_cast<int>(pair.second)), false}, {"amount", Number(amount), false}}});
  }
  return tags;
}

TFontTags FontTags(const TDescriptorInput& input, const RectPtr& root, int& leftOut) {
  std::vector<RectPtr> glyphs = {root};
  glyphs.insert(glyphs.end(), root->aList.begin(), root->aList.end());
  const double scale = SetScale(input, glyphs);
  const TLineMetrics line = LineMetrics(input, *root, scale);
  TFontTags tags{HeaderTags(input, *root, line), {}, {}};
  std::set<int> written;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (const TPlacedFrame* placed = input.layout.Find(*glyphs[i])) {
      const TGlyphPlacement place = Placement(*glyphs[i], *placed, kFirstGlyphCode + static_cast<int>(i), line);
      tags.chars.push_back(CharTag(*placed, place));
      written.insert(place.id);
    }
  }
  tags.kernings = KerningTags(*root, written, scale);
  leftOut += static_cast<int>(glyphs.size() - tags.chars.size());
  return tags;
}

std::string TextLine(const TBmFontTag& tag) {
  std::string line = tag.tag;
  for (const auto& [key, value, quoted] : tag.fields) line += " " + key + "=" + (quoted ? Quoted(value) : value);
  return line + "\n";
}

std::string XmlElement(const TBmFontTag& tag, const std::string& indent) {
  std::string element = indent + "<" + tag.tag;
  for (const auto& [key, value, quoted] : tag.fields) element += " " + key + "=\"" + XmlAttribute(value) + "\"";
  return element + "/>\n";
}

std::string FontText(const TFontTags& tags) {
  std::string text;
  for (const auto& tag : tags.header) text += TextLine(tag);
  text += "chars count=" + Number(static_cast<int>(tags.chars.size())) + "\n";
  for (const auto& tag : tags.chars) text += TextLine(tag);
  if (tags.kernings.empty()) return text;
  text += "kernings count=" + Number(static_cast<int>(tags.kernings.size())) + "\n";
  for (const auto& tag : tags.kernings) text += TextLine(tag);
  return text;
}

// The same content in BMFont's XML form: info and common, the page inside
// pages, the glyphs inside chars, the pairs inside kernings.
std::string FontXml(const TFontTags& tags) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
  xml += XmlElement(tags.header[0], "  ") + XmlElement(tags.header[1], "  ") + "  <pages>\n";
  for (size_t page = 2; page < tags.header.size(); ++page) xml += XmlElement(tags.header[page], "    ");
  xml += "  </pages>\n";
  xml += "  <chars count=\"" + Number(static_cast<int>(tags.chars.size())) + "\">\n";
  for (const auto& tag : tags.chars) xml += XmlElement(tag, "    ");
  xml += "  </chars>\n";
  if (!tags.kernings.empty()) {
    xml += "  <kernings count=\"" + Number(static_cast<int>(tags.kernings.size())) + "\">\n";
    for (const auto& tag : tags.kernings) xml += XmlElement(tag, "    ");
    xml += "  </kernings>\n";
  }
  return xml + "</font>\n";
}

using FontRenderer = std::string (*)(const TFontTags& tags);

// BMFont gives one texture size for all pages, by which readers place every glyph.
bool PagesShareTheirSize(const TDescriptorInput& input) {
  return std::all_of(input.pages.begin(), input.pages.end(),
                     [&input](const TDescriptorPage& page) { return page.size == input.pages.front().size; });
}

TDescriptorDocument FontDocument(const TDescriptorInput& input, FontRenderer render) {
  if (!PagesShareTheirSize(input)) {
    return {{}, 0, "BMFont gives one size for every texture, but the pages differ in size; give the size with "
                   "-W and -H instead of --size auto."};
  }
  const std::vector<RectPtr> roots = GlyphSets(input.sheet);
  const std::string extension = input.file.substr(StripExtension(input.file).size());
  TDescriptorDocument document;
  for (const auto& root : roots) {
    const std::string file =
        roots.size() == 1 ? input.file : StripExtension(input.file) + "_" + FileNamePart(root->name) + extension;
    document.outputs.push_back({file, render(FontTags(input, root, document.leftOut))});
  }
  return document;
}

}  // namespace

TDescriptorDocument BmFontDocument(const TDescriptorInput& input) { return FontDocument(input, FontText); }

TDescriptorDocument BmFontXmlDocument(const TDescriptorInput& input) { return FontDocument(input, FontXml); }

std::optional<std::string> BmFontRefusal(const TSheet& sheet) {
  if (!GlyphSets(sheet).empty()) return std::nullopt;
  return "Error: bmfont needs a glyph set (a root with 94 frames of its cell size and glyph advances, as Add Font "
         "makes them); the sheet has none.";
}

}  // namespace tessarin
