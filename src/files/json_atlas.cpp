#include "files/json_atlas.h"

#include "files/descriptor_entries.h"
#include "files/json_text.h"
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

// The fields of one frame; pictures are neither trimmed nor rotated.
std::string FrameFields(const TRect& entry) {
  return "\"frame\": " + Rectangle(entry.x, entry.y, entry.w, entry.h) +
         ", \"rotated\": false, \"trimmed\": false, \"spriteSourceSize\": " + Rectangle(0, 0, entry.w, entry.h) +
         ", \"sourceSize\": " + Size(entry.w, entry.h);
}

std::string HashFrames(const std::vector<TListedEntry>& entries, const TTextCheck& check) {
  std::vector<std::string> items;
  for (const auto& [entry, frame] : entries) {
    items.push_back(JsonString(check.Name(entry->name)) + ": {" + FrameFields(*entry) + "}");
  }
  return Block("{", items, "}");
}

std::string ArrayFrames(const std::vector<TListedEntry>& entries, const TTextCheck& check) {
  std::vector<std::string> items;
  for (const auto& [entry, frame] : entries) {
    items.push_back("{\"filename\": " + JsonString(check.Name(entry->name)) + ", " + FrameFields(*entry) + "}");
  }
  return Block("[", items, "]");
}

// Each listed root's packed members, the root first, then its frames in frame
// order; a set none of whose members is packed is left out.
std::string Animations(const std::vector<TListedEntry>& listed, const TTextCheck& check) {
  std::vector<std::string> items;
  for (const auto& [root, frame] : listed) {
    if (root->aList.Count() == 0) continue;
    std::vector<std::string> members;
    if (root->packed) members.push_back(JsonString(check.Name(root->name)));
    for (const auto& member : root->aList) {
      if (member->packed) members.push_back(JsonString(check.Name(member->name)));
    }
    if (!members.empty()) items.push_back(JsonString(check.Name(root->name)) + ": [" + Joined(members, ", ") + "]");
  }
  return Block("{", items, "}");
}

std::string Meta(const TDescriptorInput& input) {
  return "{\"app\": \"Tessarin\", \"version\": " + JsonString(TESSARIN_VERSION) + ", \"image\": " +
         JsonString(input.check.File(input.textureName)) + ", \"format\": \"RGBA8888\", \"size\": " +
         Size(input.texture.width, input.texture.height) + ", \"scale\": \"1\"}";
}

using FramesWriter = std::string (*)(const std::vector<TListedEntry>& entries, const TTextCheck& check);

TDescriptorDocument JsonDocument(const TDescriptorInput& input, FramesWriter frames) {
  const std::vector<TListedEntry> listed = ListedEntries(input.sheet);
  const TPackedEntries packed = PackedEntries(listed);
  const std::string bytes = "{\n  \"frames\": " + frames(packed.entries, input.check) + ",\n  \"animations\": " +
                            Animations(listed, input.check) + ",\n  \"meta\": " + Meta(input) + "\n}\n";
  return {{{input.file, bytes}}, packed.leftOut, {}};
}

}  // namespace

TDescriptorDocument JsonHashDocument(const TDescriptorInput& input) { return JsonDocument(input, HashFrames); }

TDescriptorDocument JsonArrayDocument(const TDescriptorInput& input) { return JsonDocument(input, ArrayFrames); }

}  // namespace tessarin
