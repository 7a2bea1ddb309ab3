#include "files/descriptor.h"

#include <algorithm>

#include "files/bmfont.h"
#include "files/file_error.h"
#include "files/json_atlas.h"
#include "files/libgdx_atlas.h"
#include "files/sparrow_atlas.h"
#include "files/tsi_formats.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace tessarin {
namespace {

using DocumentRenderer = TDescriptorDocument (*)(const TDescriptorInput& input);
using Refusal = std::optional<std::string> (*)(const TSheet& sheet);

struct TFormatWriter {
  TDescriptorFormat format;
  const char* extension;  // replaces the descriptor path's; null keeps the path
  DocumentRenderer render;
  Refusal refusal = nullptr;  // null: the format describes every sheet
};

// In the order of DescriptorFormats().
const std::vector<TFormatWriter>& FormatWriters() {
  static const std::vector<TFormatWriter> writers = {
      {{"cocos", "Cocos2d - AtlasTextureMgr"}, nullptr, CocosDocument},
      {{"dge", "DGE - Dornel Game Engine"}, nullptr, DgeDocument},
      {{"monkeyti", "TessImage - Monkey Module"}, ".txt", TessImageDocument},
      {{"tessimage", "TessImage - BlitzMax Module"}, nullptr, TessImageDocument},
      {{"json-hash", "JSON Hash - Phaser, PixiJS"}, ".json", JsonHashDocument},
      {{"json-array", "JSON Array - Phaser, PixiJS"}, ".json", JsonArrayDocument},
      {{"sparrow", "Sparrow XML - Starling, Phaser, HaxeFlixel"}, ".xml", SparrowDocument},
      {{"libgdx", "libGDX Atlas - libGDX, Spine"}, ".atlas", LibGdxDocument},
      {{"bmfont", "BMFont Text - libGDX, Godot, Cocos2d, PixiJS"}, ".fnt", BmFontDocument, BmFontRefusal},
  };
  return writers;
}

const TFormatWriter* FindWriter(const std::string& key) {
  const auto& writers = FormatWriters();
  const auto found = std::find_if(writers.begin(), writers.end(),
                                  [&key](const TFormatWriter& writer) { return writer.format.key == key; });
  return found == writers.end() ? nullptr : &*found;
}

bool WriteWhole(const std::string& file, const std::string& bytes) {
  TAtomicFile out(file);
  if (!out.Created()) return false;
  out.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out.Commit();
}

std::string LeftOutNotice(const std::string& file, int leftOut) {
  return "Left out of " + file + ": " + std::to_string(leftOut) + (leftOut == 1 ? " entry" : " entries") +
         " that " + (leftOut == 1 ? "is" : "are") + " not packed.";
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

std::string DescriptorPath(const std::string& pngPath) { return StripExtension(NormalisePath(pngPath)) + ".tsi"; }

std::string DescriptorFile(const std::string& descriptorPath, const std::string& key) {
  const TFormatWriter* writer = FindWriter(key);
  return writer && writer->extension ? StripExtension(descriptorPath) + writer->extension : descriptorPath;
}

std::string DescriptorFileForPng(const std::string& pngPath, const std::string& key) {
  return DescriptorFile(DescriptorPath(pngPath), key);
}

std::optional<std::string> DescriptorRefusal(const TSheet& sheet, const std::string& key) {
  const TFormatWriter* writer = FindWriter(key);
  return writer && writer->refusal ? writer->refusal(sheet) : std::nullopt;
}

TDescriptorDocument DescriptorDocument(const TSheet& sheet, const std::string& descriptorPath, const std::string& key,
                                       TTextureSize texture) {
  const TFormatWriter* writer = FindWriter(key);
  if (!writer || DescriptorRefusal(sheet, key)) return {};
  return writer->render({sheet, DescriptorFile(descriptorPath, key), texture});
}

std::string DescriptorText(const TSheet& sheet, const std::string& descriptorPath, const std::string& key,
                           TTextureSize texture) {
  const TDescriptorDocument document = DescriptorDocument(sheet, descriptorPath, key, texture);
  return document.outputs.empty() ? std::string() : document.outputs.front().bytes;
}

TDescriptorWritten WriteDescriptor(const TSheet& sheet, const std::string& descriptorPath, const std::string& key,
                                   TTextureSize texture) {
  Notices& notices = sheet.GetNotices();
  if (!FindWriter(key)) {
    notices.Notice("Error: Format not found.", false);
    return {};
  }
  if (descriptorPath.empty()) throw TFileError("Error on Save: no filename");
  if (const auto refusal = DescriptorRefusal(sheet, key)) {
    notices.Notice(*refusal, false);
    return {};
  }
  const TDescriptorDocument document = DescriptorDocument(sheet, NormalisePath(descriptorPath), key, texture);
  TDescriptorWritten written;
  for (const auto& output : document.outputs) {
    if (!WriteWhole(output.file, output.bytes)) {
      notices.Notice("Error saving descriptor: " + output.file, true);
      return written;
    }
    written.files.push_back(output.file);
  }
  written.complete = true;
  if (document.leftOut > 0) notices.Notice(LeftOutNotice(written.files.front(), document.leftOut), false);
  return written;
}

}  // namespace tessarin
