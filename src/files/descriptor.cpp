#include "files/descriptor.h"

#include <algorithm>

#include "files/bmfont.h"
#include "files/json_atlas.h"
#include "files/libgdx_atlas.h"
#include "files/sparrow_atlas.h"
#include "files/tsi_formats.h"
#include "platform/paths.h"

namespace tessarin {
namespace {

using DocumentRenderer = TDescriptorDocument (*)(const TDescriptorInput& input);
using Refusal = std::optional<std::string> (*)(const TSheet& sheet);

// What a format's readers take back exactly: the names of entries and the
// texture's file name, by which they find the texture on disk.
struct TNameRules {
  TextRule names;
  TextRule files;
};

struct TFormatWriter {
  TDescriptorFormat format;
  const char* extension;  // replaces the descriptor path's; null keeps the path
  DocumentRenderer render;
  TNameRules rules;
  Refusal refusal = nullptr;  // null: the format describes every sheet
};

// The four first formats are read a byte per character and split at commas,
// and their readers open the texture by the very bytes written. BMFont names
// no entry; its face name is not looked up by, so it is only kept quotable.
constexpr TNameRules kByteRules{TextRule::LatinField, TextRule::AsciiField};
constexpr TNameRules kJsonRules{TextRule::Utf8, TextRule::Utf8};

// In the order of DescriptorFormats().
const std::vector<TFormatWriter>& FormatWriters() {
  static const std::vector<TFormatWriter> writers = {
      {{"cocos", "Cocos2d - AtlasTextureMgr"}, nullptr, CocosDocument, kByteRules},
      {{"dge", "DGE - Dornel Game Engine"}, nullptr, DgeDocument, kByteRules},
      {{"monkeyti", "TessImage - Monkey Module"}, ".txt", TessImageDocument, kByteRules},
      {{"tessimage", "TessImage - BlitzMax Module"}, nullptr, TessImageDocument, kByteRules},
      {{"json-hash", "JSON Hash - Phaser, PixiJS"}, ".json", JsonHashDocument, kJsonRules},
      {{"json-array", "JSON Array - Phaser, PixiJS"}, ".json", JsonArrayDocument, kJsonRules},
      {{"sparrow", "Sparrow XML - Starling, Phaser, HaxeFlixel"}, ".xml", SparrowDocument,
       {TextRule::Xml, TextRule::Xml}},
      {{"libgdx", "libGDX Atlas - libGDX, Spine"}, ".atlas", LibGdxDocument,
       {TextRule::LibGdxLine, TextRule::LibGdxLine}},
      {{"bmfont", "BMFont Text - libGDX, Godot, Cocos2d, PixiJS"}, ".fnt", BmFontDocument,
       {TextRule::Utf8, TextRule::Quoted}, BmFontRefusal},
      {{"bmfont-xml", "BMFont XML - Phaser"}, ".xml", BmFontXmlDocument, {TextRule::Utf8, TextRule::Xml},
       BmFontRefusal},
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

std::string DescriptorFile(const std::string& descriptorPath, const std::string& key) {
  const TFormatWriter* writer = FindWriter(key);
  return writer && writer->extension ? StripExtension(descriptorPath) + writer->extension : descriptorPath;
}

std::string DescriptorFileForPng(const std::string& requestedTexture, const std::string& key) {
  return DescriptorFile(DescriptorPath(TexturePath(requestedTexture)), key);
}

std::optional<std::string> DescriptorRefusal(const TSheet& sheet, const std::string& key) {
  const TFormatWriter* writer = FindWriter(key);
  return writer && writer->refusal ? writer->refusal(sheet) : std::nullopt;
}

bool IsDescriptorFormat(const std::string& key) { return FindWriter(key) != nullptr; }

TDescriptorDocument DescriptorDocument(const TSheet& sheet, const std::string& texturePath, const std::string& key,
                                       TTextureSize texture, bool premultiplied) {
  const TFormatWriter* writer = FindWriter(key);
  if (!writer || DescriptorRefusal(sheet, key)) return {};
  const TTextCheck check(key, writer->rules.names, writer->rules.files);
  const std::string file = DescriptorFile(DescriptorPath(texturePath), key);
  TDescriptorDocument document = writer->render({sheet, file, texture, FileName(texturePath), check, premultiplied});
  if (check.Refusal()) return {{}, 0, check.Refusal()};
  return document;
}

std::string DescriptorText(const TSheet& sheet, const std::string& texturePath, const std::string& key,
                           TTextureSize texture) {
  const TDescriptorDocument document = DescriptorDocument(sheet, texturePath, key, texture);
  return document.outputs.empty() ? std::string() : document.outputs.front().bytes;
}

}  // namespace tessarin
