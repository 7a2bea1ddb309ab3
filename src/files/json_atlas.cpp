#include "files/json_atlas.h"

#include <algorithm>

#include "files/descriptor_entries.h"
#include "files/frame_marks.h"
#include "files/json_text.h"
#include "support/number_text.h"
#include "support/text_format.h"

namespace tessarin {
namespace {

std::string Joined(const std::vector<std::string>& items, const std::string& separator) {
  std::string joined;
  for (const auto& item : items) joined += (joined.empty() ? "" : separator) + item;
  return joined;
}

// Items one to a line inside open and close, or just the two when there are none.
std::string Block(const std::string& open, const std::vector<std::string>& items, const std::string& close) {
  if (items.empty()) return open + close;
  return open + "\n    " + Joined(items, ",\n    ") + "\n  " + close;
}

std::string Size(int w, int h) { return FormatText("{\"w\": %s, \"h\": %s}", {std::to_string(w), std::to_string(h)}); }

std::string Rectangle(int x, int y, int w, int h) {
  return FormatText("{\"x\": %s, \"y\": %s, \"w\": %s, \"h\": %s}",
                    {std::to_string(x), std::to_string(y), std::to_string(w), std::to_string(h)});
}

std::string Point(double x, double y) {
  return FormatText("{\"x\": %s, \"y\": %s}", {ShortestText(x), ShortestText(y)});
}

// The pivot under both names its readers look for: Phaser takes "anchor" or
// "pivot", PixiJS "anchor"; both as fractions of the whole picture.
std::string PivotFields(const TPivot& pivot) {
  const std::string point = Point(pivot.x, pivot.y);
  return ", \"pivot\": " + point + ", \"anchor\": " + point;
}

// The borders as PixiJS reads them, and as Phaser's centre rectangle, both in
// pixels of the whole picture.
std::string BorderFields(const TEdges& borders, const TPlacedFrame& placed) {
  const auto number = [](int value) { return std::to_string(value); };
  return FormatText(", \"borders\": {\"left\": %s, \"top\": %s, \"right\": %s, \"bottom\": %s}",
                    {number(borders.left), number(borders.top), number(borders.right), number(borders.bottom)}) +
         ", \"scale9Borders\": " +
         Rectangle(borders.left, borders.top, std::max(0, placed.sourceW - borders.left - borders.right),
                   std::max(0, placed.sourceH - borders.top - borders.bottom));
}

// The fields of one frame. A turned picture's frame keeps the picture's own
// size, as PixiJS and Phaser read it: it covers h x w from the corner.
std::string FrameFields(const TListedEntry& listed) {
  const TPlacedFrame& placed = *listed.placed;
  const TFrameMarks marks = FrameMarks(*listed.entry, placed);
  return "\"frame\": " + Rectangle(placed.x, placed.y, placed.w, placed.h) +
         ", \"rotated\": " + (placed.turned ? "true" : "false") +
         ", \"trimmed\": " + (placed.Trimmed() ? "true" : "false") +
         ", \"spriteSourceSize\": " + Rectangle(placed.offsetX, placed.offsetY, placed.w, placed.h) +
         ", \"sourceSize\": " + Size(placed.sourceW, placed.sourceH) + (marks.pivot ? PivotFields(*marks.pivot) : "") +
         (marks.borders ? BorderFields(*marks.borders, placed) : "");
}

std::string HashFrames(const std::vector<TListedEntry>& entries, const TTextCheck& check) {
  std::vector<std::string> items;
  for (const auto& listed : entries) {
    items.push_back(JsonString(check.Name(listed.entry->name)) + ": {" + FrameFields(listed) + "}");
  }
  return Block("{", items, "}");
}

std::string ArrayFrames(const std::vector<TListedEntry>& entries, const TTextCheck& check) {
  std::vector<std::string> items;
  for (const auto& listed : entries) {
    items.push_back("{\"filename\": " + JsonString(check.Name(listed.entry->name)) + ", " +
                    FrameFields(listed) + "}");
  }
  return Block("[", items, "]");
}

// Each listed root's members on this page, the root first, then its frames in
// frame order; a set none of whose members is there is left out.
std::string Animations(const TDescriptorInput& input) {
  const TTextCheck& check = input.check;
  std::vector<std::string> items;
  for (const auto& [root, members] : input.Share().sets) {
    std::vector<std::string> names;
    for (const auto& member : members) names.push_back(JsonString(check.Name(member->name)));
    items.push_back(JsonString(check.Name(root->name)) + ": [" + Joined(names, ", ") + "]");
  }
  return Block("{", items, "}");
}

// The other pages' descriptors, by which PixiJS loads every page of the atlas
// with the first: it loads those named there and ignores what they name in
// turn, so only the first page names them, and the pages' descriptors grow
// with the pages only once rather than each of them.
std::string RelatedPacks(const TDescriptorInput& input) {
  if (input.pages.size() < 2 || input.page != 0) return "";
  std::vector<std::string> names;
  for (size_t page = 1; page < input.pages.size(); ++page) {
    names.push_back(JsonString(input.check.File(input.pages[page].descriptorName)));
  }
  return ", \"related_multi_packs\": [" + Joined(names, ", ") + "]";
}

std::string Meta(const TDescriptorInput& input) {
  const TDescriptorPage& page = input.Page();
  return "{\"app\": \"Tessarin\", \"version\": " + JsonString(TESSARIN_VERSION) + ", \"image\": " +
         JsonString(input.check.File(page.textureName)) + ", \"format\": \"RGBA8888\", \"size\": " +
         Size(page.size.width, page.size.height) + ", \"scale\": \"1\"" + RelatedPacks(input) + "}";
}

using FramesWriter = std::string (*)(const std::vector<TListedEntry>& entries, const TTextCheck& check);

TDescriptorDocument JsonDocument(const TDescriptorInput& input, FramesWriter frames) {
  const std::string bytes = "{\n  \"frames\": " + frames(input.Share().placed, input.check) + ",\n  \"animations\": " +
                            Animations(input) + ",\n  \"meta\": " + Meta(input) + "\n}\n";
  return {{{input.file, bytes}}, input.entries.leftOut, {}};
}

}  // namespace

TDescriptorDocument JsonHashDocument(const TDescriptorInput& input) { return JsonDocument(input, HashFrames); }

TDescriptorDocument JsonArrayDocument(const TDescriptorInput& input) { return JsonDocument(input, ArrayFrames); }

}  // namespace tessarin
