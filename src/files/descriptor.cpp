#include "files/descriptor.h"

#include <algorithm>
#include <set>

#include "platform/paths.h"
#include "files/file_error.h"
#include "platform/atomic_file.h"
#include "support/latin1.h"
#include "support/text_format.h"

namespace tessarin {
namespace {

const char* const kColumnsLine = "#name, x, y, w, h, charW, parent, frame";

// The lines of one descriptor and the names already listed in it.
class TDescriptorLines {
 public:
  void Line(const std::string& text) {
    bytes_ += ToLatin1(text);
    bytes_ += "\r\n";
  }
  bool Listed(const std::string& name) const { return written_.count(name) != 0; }
  void MarkListed(const std::string& name) { written_.insert(name); }
  std::string Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::set<std::string> written_;
};

std::string Number(int value) { return std::to_string(value); }

// ", 0" after the entry's own name, or its root's name and its 1-based frame number.
std::string Membership(const RectPtr& entry) {
  const RectPtr root = entry->Parent();
  if (!root) return entry->name + ", 0";
  return root->name + ", " + Number(root->aList.IndexForValue(entry) + 1);
}

// One row for the entry, then one for each of its frames not listed yet.
void RowWalk(TDescriptorLines& lines, const RectPtr& entry, const std::string& prefix) {
  if (lines.Listed(entry->name)) return;
  lines.Line(prefix +
             FormatText("%s, %s, %s, %s, %s, %s, ", {entry->name, Number(entry->x), Number(entry->y),
                                                      Number(entry->w), Number(entry->h), Number(entry->charW)}) +
             Membership(entry));
  lines.MarkListed(entry->name);
  for (const auto& frame : entry->aList) RowWalk(lines, frame, prefix);
}

void Rows(TDescriptorLines& lines, const TSheet& sheet, const std::string& prefix) {
  for (const auto& entry : sheet.rectList) RowWalk(lines, entry, prefix);
}

// The entry's rectangle, then each of its frames' not listed yet.
void RectangleWalk(TDescriptorLines& lines, const RectPtr& entry) {
  if (lines.Listed(entry->name)) return;
  lines.Line(FormatText("%s,%s,%s,%s", {Number(entry->x), Number(entry->y), Number(entry->w), Number(entry->h)}));
  lines.MarkListed(entry->name);
  for (const auto& frame : entry->aList) RectangleWalk(lines, frame);
}

std::string TessImageText(const TSheet& sheet, const std::string& file) {
  TDescriptorLines lines;
  lines.Line("#" + file);
  lines.Line("#frames: " + Number(sheet.rectList.Count()));
  lines.Line(kColumnsLine);
  Rows(lines, sheet, "");
  return lines.Bytes();
}

std::string CocosText(const TSheet& sheet, const std::string& file) {
  TDescriptorLines lines;
  lines.Line("gfxfile=" + BaseName(file) + ".png");
  lines.Line("count=" + Number(sheet.rectList.Count()));
  lines.Line(kColumnsLine);
  Rows(lines, sheet, "sprite=");
  return lines.Bytes();
}

std::string DgeText(const TSheet& sheet, const std::string& file) {
  TDescriptorLines lines;
  lines.Line(BaseName(file) + ".png");
  const auto groups = std::count_if(sheet.rectList.begin(), sheet.rectList.end(),
                                    [](const RectPtr& entry) { return !entry->Parent(); });
  lines.Line(std::to_string(groups));
  for (const auto& entry : sheet.rectList) {
    if (entry->Parent() || lines.Listed(entry->name)) continue;
    lines.Line(entry->name + "," + Number(entry->aList.Count() + 1));
    RectangleWalk(lines, entry);
  }
  return lines.Bytes();
}

using DescriptorRenderer = std::string (*)(const TSheet& sheet, const std::string& file);

struct TFormatWriter {
  TDescriptorFormat format;
  DescriptorRenderer render;
};

// In ascending key order.
const std::vector<TFormatWriter>& FormatWriters() {
  static const std::vector<TFormatWriter> writers = {
      {{"cocos", "Cocos2d - AtlasTextureMgr"}, CocosText},
      {{"dge", "DGE - Dornel Game Engine"}, DgeText},
      {{"monkeyti", "TessImage - Monkey Module"}, TessImageText},
      {{"tessimage", "TessImage - BlitzMax Module"}, TessImageText},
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
  return key == "monkeyti" ? StripExtension(descriptorPath) + ".txt" : descriptorPath;
}

std::string DescriptorFileForPng(const std::string& pngPath, const std::string& key) {
  return DescriptorFile(DescriptorPath(pngPath), key);
}

std::string DescriptorText(const TSheet& sheet, const std::string& descriptorPath, const std::string& key) {
  const TFormatWriter* writer = FindWriter(key);
  return writer ? writer->render(sheet, DescriptorFile(descriptorPath, key)) : std::string();
}

std::string WriteDescriptor(const TSheet& sheet, const std::string& descriptorPath, const std::string& key) {
  if (!FindWriter(key)) {
    sheet.GetNotices().Notice("Error: Format not found.", false);
    return "";
  }
  if (descriptorPath.empty()) throw TFileError("Error on Save: no filename");
  const std::string path = NormalisePath(descriptorPath);
  const std::string file = DescriptorFile(path, key);
  if (!WriteWhole(file, DescriptorText(sheet, path, key))) {
    sheet.GetNotices().Notice("Error saving descriptor: " + file, true);
    return "";
  }
  return file;
}

}  // namespace tessarin
