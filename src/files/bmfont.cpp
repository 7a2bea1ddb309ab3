#include "files/bmfont.h"

#include <algorithm>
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

// The cell height after resampling: the root's whole picture as placed.
int CellHeight(const TDescriptorInput& input, const TRect& root) {
  const TPlacedFrame* placed = input.layout.Find(root);
  return placed ? placed->sourceH : root.h;
}

std::vector<TBmFontTag> HeaderTags(const TDescriptorInput& input, const TRect& root) {
  const std::string cell = Number(CellHeight(input, root));
  const TTextureSize& size = input.pages.front().size;
  std::vector<TBmFontTag> tags = {
      {"info",
       {{"face", root.name, true}, {"size", cell, false}, {"bold", "0", false}, {"italic", "0", false},
        {"charset", "", true}, {"unicode", "1", false}, {"stretchH", "100", false}, {"smooth", "0", false},
        {"aa", "1", false}, {"padding", "0,0,0,0", false}, {"spacing", "0,0", false}}},
      {"common",
       {{"lineHeight", cell, false}, {"base", cell, false}, {"scaleW", Number(size.width), false},
        {"scaleH", Number(size.height), false}, {"pages", Number(static_cast<int>(input.pages.size())), false},
        {"packed", "0", false}}},
  };
  for (size_t page = 0; page < input.pages.size(); ++page) {
    tags.push_back({"page", {{"id", Number(static_cast<int>(page)), false},
                             {"file", input.check.File(input.pages[page].textureName), true}}});
  }
  return tags;
}

TBmFontTag CharTag(const TPlacedFrame& glyph, int code) {
  return {"char",
          {{"id", Number(code), false}, {"x", Number(glyph.x), false}, {"y", Number(glyph.y), false},
           {"width", Number(glyph.w), false}, {"height", Number(glyph.h), false},
           {"xoffset", Number(glyph.offsetX), false}, {"yoffset", Number(glyph.offsetY), false},
           {"xadvance", Number(glyph.advance), false}, {"page", Number(glyph.page), false}, {"chnl", "15", false}}};
}

// The set's header and the tags of its packed glyphs; adds those not packed to leftOut.
struct TFontTags {
  std::vector<TBmFontTag> header;  // info, common, then one page tag per page
  std::vector<TBmFontTag> chars;
};

TFontTags FontTags(const TDescriptorInput& input, const RectPtr& root, int& leftOut) {
  std::vector<RectPtr> glyphs = {root};
  glyphs.insert(glyphs.end(), root->aList.begin(), root->aList.end());
  TFontTags tags{HeaderTags(input, *root), {}};
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (const TPlacedFrame* placed = input.layout.Find(*glyphs[i])) {
      tags.chars.push_back(CharTag(*placed, kFirstGlyphCode + static_cast<int>(i)));
    }
  }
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
  return text;
}

// The same content in BMFont's XML form: info and common, the page inside
// pages, the glyphs inside chars.
std::string FontXml(const TFontTags& tags) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
  xml += XmlElement(tags.header[0], "  ") + XmlElement(tags.header[1], "  ") + "  <pages>\n";
  for (size_t page = 2; page < tags.header.size(); ++page) xml += XmlElement(tags.header[page], "    ");
  xml += "  </pages>\n";
  xml += "  <chars count=\"" + Number(static_cast<int>(tags.chars.size())) + "\">\n";
  for (const auto& tag : tags.chars) xml += XmlElement(tag, "    ");
  return xml + "  </chars>\n</font>\n";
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
