#include "files/descriptor.h"

#include <algorithm>
#include <functional>

#include "files/bmfont.h"
#include "files/json_atlas.h"
#include "files/libgdx_atlas.h"
#include "files/sparrow_atlas.h"
#include "files/template_atlas.h"
#include "files/tsi_formats.h"
#include "platform/paths.h"

namespace tessarin {
namespace {

using DocumentRenderer = std::function<TDescriptorDocument(const TDescriptorInput& input)>;
using Refusal = std::optional<std::string> (*)(const TSheet& sheet);

// What a format's readers take back exactly: the names of entries and the
// texture's file name, by which they find the texture on disk.
struct TNameRules {
  TextRule names;
  TextRule files;
};

// How a format writes several pages.
enum class TPages { OneFilePerPage, OneFile };

struct TFormatWriter {
  TDescriptorFormat format;
  std::string extension;  // replaces the descriptor path's; empty keeps the path
  DocumentRenderer render;
  TNameRules rules;
  TPages pages;
  bool describesTrim;          // says where a trimmed picture sits in its whole
  std::optional<TTurn> turn;   // says which pictures lie turned, which its readers undo; none: it cannot
  Refusal refusal = nullptr;   // null: the format describes every sheet
  unsigned marks = 0;          // the kinds of entry marks (TMarkKind) it holds
};

// The four first formats are read a byte per character and split at commas,
// and their readers open the texture by the very bytes written. BMFont names
// no entry; its face name is not looked up by, so it is only kept quotable.
constexpr TNameRules kByteRules{TextRule::LatinField, TextRule::AsciiField};
constexpr TNameRules kJsonRules{TextRule::Utf8, TextRule::Utf8};
// Templates put names into JSON strings without escaping them.
constexpr TNameRules kPlainJsonRules{TextRule::PlainJson, TextRule::PlainJson};

// Its readers turn a picture back: JSON's (PixiJS, Starling-style Sparrow
// readers) counter-clockwise, libGDX's TextureAtlas clockwise.
constexpr std::optional<TTurn> kNoTurn, kClockwise = TTurn::Clockwise, kCounterClockwise = TTurn::CounterClockwise;

// Entry data beyond the rectangle that a format may hold.
enum TMarkKind : unsigned { kPivots = 1, kBorders = 2, kPadding = 4 };

// In the order of DescriptorFormats().
const std::vector<TFormatWriter>& FormatWriters() {
  static const std::vector<TFormatWriter> writers = {
      {{"cocos", "Cocos2d - AtlasTextureMgr"}, "", CocosDocument, kByteRules, TPages::OneFilePerPage, false,
       kNoTurn},
      {{"dge", "DGE - Dornel Game Engine"}, "", DgeDocument, kByteRules, TPages::OneFilePerPage, false, kNoTurn},
      {{"monkeyti", "TessImage - Monkey Module"}, ".txt", TessImageDocument, kByteRules, TPages::OneFilePerPage,
       false, kNoTurn},
      {{"tessimage", "TessImage - BlitzMax Module"}, "", TessImageDocument, kByteRules, TPages::OneFilePerPage,
       false, kNoTurn},
      {{"json-hash", "JSON Hash - Phaser, PixiJS"}, ".json", JsonHashDocument, kJsonRules, TPages::OneFilePerPage,
       true, kClockwise, nullptr, kPivots | kBorders},
      {{"json-array", "JSON Array - Phaser, PixiJS"}, ".json", JsonArrayDocument, kJsonRules,
       TPages::OneFilePerPage, true, kClockwise, nullptr, kPivots | kBorders},
      {{"sparrow", "Sparrow XML - Starling, Phaser, HaxeFlixel"}, ".xml", SparrowDocument,
       {TextRule::Xml, TextRule::Xml}, TPages::OneFilePerPage, true, kClockwise, nullptr, kPivots},
      {{"libgdx", "libGDX Atlas - libGDX, Spine"}, ".atlas", LibGdxDocument,
       {TextRule::LibGdxLine, TextRule::LibGdxLine}, TPages::OneFile, true, kCounterClockwise, nullptr,
       kBorders | kPadding},
      {{"bmfont", "BMFont Text - libGDX, Godot, Cocos2d, PixiJS"}, ".fnt", BmFontDocument,
       {TextRule::Utf8, TextRule::Quoted}, TPages::OneFile, true, kNoTurn, BmFontRefusal},
      {{"bmfont-xml", "BMFont XML - Phaser"}, ".xml", BmFontXmlDocument, {TextRule::Utf8, TextRule::Xml},
       TPages::OneFile, true, kNoTurn, BmFontRefusal},
      {{"phaser3", "Phaser 3 Multi-Atlas"}, ".json", Phaser3Document, kPlainJsonRules, TPages::OneFile, true,
       kClockwise},
      {{"css", "CSS Sprites - web pages"}, ".css", CssDocument, {TextRule::Utf8, TextRule::PlainJson},
       TPages::OneFile, true, kNoTurn},
      {{"cocos2d-plist", "Cocos2d-x Plist"}, ".plist", CocosPlistDocument, {TextRule::Xml, TextRule::Xml},
       TPages::OneFilePerPage, true, kClockwise},
  };
  return writers;
}

const TFormatWriter* FindWriter(const std::string& key) {
  const auto& writers = FormatWriters();
  const auto found = std::find_if(writers.begin(), writers.end(),
                                  [&key](const TFormatWriter& writer) { return writer.format.key == key; });
  return found == writers.end() ? nullptr : &*found;
}

}  // namespace

const std::vector<TDescriptorFormat>& DescriptorFormats() {
  static const std::vector<TDescriptorFormat> formats = [] {
    std::vector<TDescriptorFormat> list;
    for (const auto& writer : FormatWriters()) list.push_back(writer.format);
    return list;
  }();
  return formats;
}

std::string TexturePath(const std::string& requested) {
  if (requested.empty() || StripExtension(requested) != requested) {
    return requested.ends_with('.') ? requested + "png" : requested;
  }
  return requested + ".png";
}

std::string DescriptorPath(const std::string& texturePath) { return StripExtension(texturePath) + ".tsi"; }

namespace {

std::string FileOf(const TFormatWriter& writer, const std::string& descriptorPath) {
  return writer.extension.empty() ? descriptorPath : StripExtension(descriptorPath) + writer.extension;
}

}  // namespace

std::string DescriptorFile(const std::string& descriptorPath, const std::string& key) {
  const TFormatWriter* writer = FindWriter(key);
  return writer ? FileOf(*writer, descriptorPath) : descriptorPath;
}

std::string DescriptorFileForPng(const std::string& requestedTexture, const std::string& key) {
  return DescriptorFile(DescriptorPath(TexturePath(requestedTexture)), key);
}

namespace {

// What an atlas asks its descriptor to say beyond where each picture lies.
struct TAtlasAsks {
  bool trimmed = false;
  bool rotated = false;
};

// One such thing: whether the atlas asks it, the option that does, and
// whether a format can say it.
struct TAtlasNeed {
  bool TAtlasAsks::*asked;
  const char* option;
  const char* what;
  bool (*says)(const TFormatWriter& writer);
};

const std::vector<TAtlasNeed>& AtlasNeeds() {
  static const std::vector<TAtlasNeed> needs = {
      {&TAtlasAsks::trimmed, "--trim", "where a trimmed picture sits",
       [](const TFormatWriter& w) { return w.describesTrim; }},
      {&TAtlasAsks::rotated, "--rotate", "which pictures lie turned",
       [](const TFormatWriter& w) { return w.turn.has_value(); }},
  };
  return needs;
}

// The keys of the formats that say what the need asks: "a, b or c".
std::string FormatsSaying(const TAtlasNeed& need) {
  std::vector<std::string> keys;
  for (const auto& writer : FormatWriters()) {
    if (need.says(writer)) keys.push_back(writer.format.key);
  }
  std::string text;
  for (size_t i = 0; i < keys.size(); ++i) text += (i == 0 ? "" : i + 1 == keys.size() ? " or " : ", ") + keys[i];
  return text;
}

// The refusal of the first thing the atlas asks that the format cannot say.
std::optional<std::string> NeedRefusal(const TFormatWriter& writer, const TAtlasAsks& asks) {
  for (const TAtlasNeed& need : AtlasNeeds()) {
    if (!(asks.*need.asked) || need.says(writer)) continue;
    return "The " + writer.format.key + " format cannot say " + need.what + "; use " + need.option + " with " +
           FormatsSaying(need) + ".";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DescriptorRefusal(const TSheet& sheet, const std::string& key, bool trimmed,
                                             bool rotated) {
  const TFormatWriter* writer = FindWriter(key);
  if (!writer) return std::nullopt;
  if (auto refusal = NeedRefusal(*writer, {trimmed, rotated})) return refusal;
  return writer->refusal ? writer->refusal(sheet) : std::nullopt;
}

TTurn DescriptorTurn(const std::string& key) {
  const TFormatWriter* writer = FindWriter(key);
  return writer && writer->turn ? *writer->turn : TTurn::Clockwise;
}

std::vector<std::string> PageTexturePaths(const std::string& texturePath, size_t pages) {
  if (pages < 2) return {texturePath};
  const std::string stem = StripExtension(texturePath), extension = texturePath.substr(stem.size());
  std::vector<std::string> paths;
  for (size_t page = 0; page < pages; ++page) paths.push_back(stem + "-" + std::to_string(page) + extension);
  return paths;
}

bool IsDescriptorFormat(const std::string& key) { return FindWriter(key) != nullptr; }

namespace {

// The kinds of marks the sheet's entries have.
unsigned SheetMarks(const TSheet& sheet) {
  unsigned kinds = 0;
  for (const auto& entry : sheet.rectList) {
    if (entry->pivot) kinds |= kPivots;
    if (entry->nineSlice) kinds |= kBorders | (entry->nineSlice->padding ? static_cast<unsigned>(kPadding) : 0u);
  }
  return kinds;
}

}  // namespace

std::optional<std::string> MarksLeftOutNote(const TSheet& sheet, const std::string& key) {
  const TFormatWriter* writer = FindWriter(key);
  const unsigned missing = writer ? SheetMarks(sheet) & ~writer->marks : 0;
  if (missing == 0) return std::nullopt;
  std::vector<std::string> kinds;
  if (missing & kPivots) kinds.push_back("pivots");
  if (missing & kBorders) kinds.push_back("nine-slice borders");
  if (missing & kPadding) kinds.push_back("nine-patch content padding");
  std::string listed;
  for (size_t i = 0; i < kinds.size(); ++i) listed += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") + kinds[i];
  return "The " + key + " format cannot hold " + listed + "; the descriptor was written without them.";
}

namespace {

std::vector<TDescriptorPage> DescriptorPages(const TAtlasLayout& layout, const std::string& texturePath,
                                             const TFormatWriter& writer) {
  const std::vector<std::string> textures = PageTexturePaths(texturePath, layout.pages.size());
  std::vector<TDescriptorPage> pages;
  for (size_t page = 0; page < textures.size(); ++page) {
    pages.push_back({FileName(textures[page]), layout.pages[page].size,
                     FileName(FileOf(writer, DescriptorPath(textures[page])))});
  }
  return pages;
}

TDescriptorDocument Rendered(const TFormatWriter& writer, TDescriptorInput& input, const std::string& texturePath) {
  if (writer.pages == TPages::OneFile) return writer.render(input);
  TDescriptorDocument document;
  const std::vector<std::string> textures = PageTexturePaths(texturePath, input.pages.size());
  for (size_t page = 0; page < textures.size(); ++page) {
    input.page = static_cast<int>(page);
    input.file = FileOf(writer, DescriptorPath(textures[page]));
    TDescriptorDocument pageDocument = writer.render(input);
    for (auto& output : pageDocument.outputs) document.outputs.push_back(std::move(output));
    // Each page counts the entries placed on no page.
    document.leftOut = pageDocument.leftOut;
  }
  return document;
}

TDescriptorDocument WrittenBy(const TFormatWriter& writer, const TSheet& sheet, const TAtlasLayout& layout,
                              const std::string& texturePath, bool premultiplied) {
  if (writer.refusal && writer.refusal(sheet)) return {};
  if (auto refusal = NeedRefusal(writer, {layout.trimmed, layout.rotated})) return {{}, 0, refusal};
  const TTextCheck check(writer.format.key, writer.rules.names, writer.rules.files);
  const TPageEntries entries = EntriesByPage(sheet, layout, layout.pages.size());
  TDescriptorInput input{sheet, layout, entries, FileOf(writer, DescriptorPath(texturePath)), 0,
                         DescriptorPages(layout, texturePath, writer), check, premultiplied};
  TDescriptorDocument document = Rendered(writer, input, texturePath);
  if (check.Refusal()) return {{}, 0, check.Refusal()};
  if (document.refusal) return {{}, 0, document.refusal};
  return document;
}

}  // namespace

TDescriptorDocument DescriptorDocument(const TSheet& sheet, const TAtlasLayout& layout, const std::string& texturePath,
                                       const std::string& key, bool premultiplied) {
  const TFormatWriter* writer = FindWriter(key);
  return writer ? WrittenBy(*writer, sheet, layout, texturePath, premultiplied) : TDescriptorDocument{};
}

TDescriptorDocument TemplateDocument(const TSheet& sheet, const TAtlasLayout& layout, const std::string& texturePath,
                                     const TUserTemplate& user, bool premultiplied) {
  DocumentRenderer render = [&user](const TDescriptorInput& input) {
    return user.data ? TemplateDataDocument(input) : UserTemplateDocument(input, user.text);
  };
  // Names reach a template as they are; what it escapes is its own business.
  const TFormatWriter writer{{"template", "Template"}, "." + user.extension, render, kJsonRules,
                             TPages::OneFilePerPage, true, kClockwise};
  return WrittenBy(writer, sheet, layout, texturePath, premultiplied);
}

TDescriptorDocument DescriptorDocument(const TSheet& sheet, const std::string& texturePath, const std::string& key,
                                       TTextureSize texture, bool premultiplied) {
  return DescriptorDocument(sheet, SheetLayout(sheet, texture), texturePath, key, premultiplied);
}

std::string DescriptorText(const TSheet& sheet, const std::string& texturePath, const std::string& key,
                           TTextureSize texture) {
  const TDescriptorDocument document = DescriptorDocument(sheet, texturePath, key, texture);
  return document.outputs.empty() ? std::string() : document.outputs.front().bytes;
}

}  // namespace tessarin
