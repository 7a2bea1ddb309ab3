#include "files/bmfont.h"

#include <algorithm>

#include "files/descriptor_entries.h"
#include "files/glyph_sets.h"
#include "files/line_text.h"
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

std::string Header(const TDescriptorInput& input, const TRect& root, int glyphs) {
  const std::string cell = std::to_string(root.h);
  return FormatText("info face=%s size=%s bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 "
                    "padding=0,0,0,0 spacing=0,0\n",
                    {Quoted(root.name), cell}) +
         FormatText("common lineHeight=%s base=%s scaleW=%s scaleH=%s pages=1 packed=0\n",
                    {cell, cell, std::to_string(input.texture.width), std::to_string(input.texture.height)}) +
         "page id=0 file=\"" + input.check.File(input.textureName) + "\"\nchars count=" + std::to_string(glyphs) + "\n";
}

std::string CharLine(const TRect& glyph, int code) {
  return FormatText("char id=%s x=%s y=%s width=%s height=%s xoffset=0 yoffset=0 xadvance=%s page=0 chnl=15\n",
                    {std::to_string(code), std::to_string(glyph.x), std::to_string(glyph.y), std::to_string(glyph.w),
                     std::to_string(glyph.h), std::to_string(glyph.charW)});
}

// The set's file bytes; adds its glyphs that are not packed to leftOut.
std::string FontText(const TDescriptorInput& input, const RectPtr& root, int& leftOut) {
  std::vector<RectPtr> glyphs = {root};
  glyphs.insert(glyphs.end(), root->aList.begin(), root->aList.end());
  std::string chars;
  int written = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (!glyphs[i]->packed) continue;
    chars += CharLine(*glyphs[i], kFirstGlyphCode + static_cast<int>(i));
    ++written;
  }
  leftOut += static_cast<int>(glyphs.size()) - written;
  return Header(input, *root, written) + chars;
}

}  // namespace

TDescriptorDocument BmFontDocument(const TDescriptorInput& input) {
  const std::vector<RectPtr> roots = GlyphSets(input.sheet);
  TDescriptorDocument document;
  for (const auto& root : roots) {
    const std::string file =
        roots.size() == 1 ? input.file : StripExtension(input.file) + "_" + FileNamePart(root->name) + ".fnt";
    document.outputs.push_back({file, FontText(input, root, document.leftOut)});
  }
  return document;
}

std::optional<std::string> BmFontRefusal(const TSheet& sheet) {
  if (!GlyphSets(sheet).empty()) return std::nullopt;
  return "Error: bmfont needs a glyph set (a root with 94 frames of its cell size and glyph advances, as Add Font "
         "makes them); the sheet has none.";
}

}  // namespace tessarin
