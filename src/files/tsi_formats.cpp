#include "files/tsi_formats.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "files/descriptor_entries.h"
#include "files/line_text.h"
#include "support/latin1.h"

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

// The entry's rectangle and advance as listed: its place in the atlas, or
// where it was left when it is placed nowhere.
TPlacedFrame Listed(const TDescriptorInput& input, const TRect& entry) {
  if (const TPlacedFrame* placed = input.layout.Find(entry)) return *placed;
  return {0, entry.x, entry.y, entry.w, entry.h, 0, 0, entry.w, entry.h, entry.charW};
}

std::string Box(const TPlacedFrame& box, const char* separator) {
  return Number(box.x) + separator + Number(box.y) + separator + Number(box.w) + separator + Number(box.h);
}

// ", 0" after the entry's own name, or its root's name and its 1-based frame number.
std::string Membership(const TListedEntry& listed, const TTextCheck& check) {
  const RectPtr root = listed.entry->Parent();
  if (!root) return check.Name(listed.entry->name) + ", 0";
  return check.Name(root->name) + ", " + Number(listed.frame);
}

void Rows(TDescriptorLines& lines, const TDescriptorInput& input, const std::string& prefix) {
  for (const auto& listed : input.Share().onPage) {
    const TRect& entry = *listed.entry;
    const TPlacedFrame box = Listed(input, entry);
    lines.Line(prefix + input.check.Name(entry.name) + ", " + Box(box, ", ") + ", " + Number(box.advance) + ", " +
               Membership(listed, input.check));
  }
}

// The entry's rectangle, then each of its frames' not listed yet, of those on this page.
void RectangleWalk(TDescriptorLines& lines, const TDescriptorInput& input, const RectPtr& entry,
                   std::vector<std::string>& rectangles) {
  if (lines.Listed(entry->name)) return;
  if (input.OnPage(*entry)) rectangles.push_back(Box(Listed(input, *entry), ","));
  lines.MarkListed(entry->name);
  for (const auto& frame : entry->aList) RectangleWalk(lines, input, frame, rectangles);
}

// The two header lines, the column line, then one row per entry after prefix.
std::string RowsText(const TDescriptorInput& input, const std::string& first, const std::string& second,
                     const std::string& prefix) {
  TDescriptorLines lines;
  lines.Line(first);
  lines.Line(second);
  lines.Line(kColumnsLine);
  Rows(lines, input, prefix);
  return lines.Bytes();
}

// Each set as a group of the rectangles of its members on this page; the
// counts are those of the lines that follow, which a reader relies on.
std::string DgeText(const TDescriptorInput& input) {
  TDescriptorLines walked;
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (const auto& entry : input.Share().tops) {
    if (walked.Listed(entry->name)) continue;
    std::vector<std::string> rectangles;
    RectangleWalk(walked, input, entry, rectangles);
    if (!rectangles.empty()) groups.emplace_back(input.check.Name(entry->name), std::move(rectangles));
  }
  TDescriptorLines lines;
  lines.Line(input.check.File(input.Page().textureName));
  lines.Line(Number(static_cast<int>(groups.size())));
  for (const auto& [name, rectangles] : groups) {
    lines.Line(name + "," + Number(static_cast<int>(rectangles.size())));
    for (const auto& rectangle : rectangles) lines.Line(rectangle);
  }
  return lines.Bytes();
}

// The document of a text that lists every entry, so leaves none out.
TDescriptorDocument Whole(const TDescriptorInput& input, std::string bytes) { return {{{input.file, bytes}}, 0, {}}; }

}  // namespace

TDescriptorDocument TessImageDocument(const TDescriptorInput& input) {
  const std::string count = Number(input.sheet.rectList.Count());
  // The path is a comment that no reader parses, so it is only kept on its line.
  return Whole(input, RowsText(input, "#" + LineText(input.file), "#frames: " + count, ""));
}

TDescriptorDocument CocosDocument(const TDescriptorInput& input) {
  const std::string count = Number(input.sheet.rectList.Count());
  return Whole(input,
               RowsText(input, "gfxfile=" + input.check.File(input.Page().textureName), "count=" + count, "sprite="));
}

TDescriptorDocument DgeDocument(const TDescriptorInput& input) {
  return Whole(input, DgeText(input));
}

}  // namespace tessarin
