/*
 * Builds the tree a descriptor template is rendered with, as ordered key lists, so the data reads
 * in the order written here. TemplateData joins the current share's rects, the page's config and a
 * fixed appInfo with per-page rects and animation sets. Each entry name goes through check.Name
 * and each texture name through check.File; these return the text unchanged and only record the
 * first one the format refuses, so building always finishes and the caller reads the refusal
 * afterwards. Every list item carries first and last flags.
 */
#include "files/template_data.h"

#include <unordered_set>

namespace tessarin {

std::string CssClassName(const std::string& name) {
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                      (byte >= '0' && byte <= '9') || c == '-' || c == '_';
    out += kept ? c : '_';
  }
  // A leading digit or "-", or an empty result, gets "_" in front: "9 lives" becomes "_9_lives",
  // "-x" becomes "_-x", "" becomes "_".
  if (out.empty() || (out[0] >= '0' && out[0] <= '9') || out[0] == '-') out.insert(out.begin(), '_');
  return out;
}

namespace {

using Object = TTemplateValue::Object;
using Array = TTemplateValue::Array;

TTemplateValue Edges(const TEdges& edges) {
  // Keys go in the order left, top, right, bottom, and the result is always an Object, which
  // AddMarks relies on.
  return Object{{"left", edges.left}, {"top", edges.top}, {"right", edges.right}, {"bottom", edges.bottom}};
}

// What Tessarin's entries carry beyond their place: a pivot, nine-slice
// borders, a glyph's advance, each only when the entry has it.
void AddMarks(const TRect& entry, const TPlacedFrame& placed, Object& rect) {
  if (entry.pivot) rect.emplace_back("pivot", Object{{"x", entry.pivot->x}, {"y", entry.pivot->y}});
  if (entry.nineSlice) {
    // Reuses the border object so that padding, when present, sits beside the four border keys.
    Object slice = std::get<Object>(Edges(entry.nineSlice->borders).value);
    if (entry.nineSlice->padding) slice.emplace_back("padding", Edges(*entry.nineSlice->padding));
    rect.emplace_back("nineSlice", std::move(slice));
  }
  // A zero advance counts as none, and the key is left out.
  if (placed.advance != 0) rect.emplace_back("advance", placed.advance);
}

TTemplateValue Rect(const TListedEntry& listed, const TTextCheck& check, bool first, bool last) {
  const TPlacedFrame& p = *listed.placed;
  // Take a frame 6 wide at offsetX 2 in a 10-wide source: hw is 3.0 (a width of 5 gives 2.5), the
  // right margin is 10 - 2 - 6 = 2, and centerOffset.x is 2 + 3 - 5 = 0; y is flipped against
  // offsetY, so sourceH 10, offsetY 1, h 6 give 5 - 1 - 3 = 1.
  Object rect{
      {"name", check.Name(listed.entry->name)},
      {"frame", Object{{"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}, {"hw", p.w / 2.0}, {"hh", p.h / 2.0}}},
      {"rotated", p.turned},
      {"trimmed", p.Trimmed()},
      {"spriteSourceSize", Object{{"x", p.offsetX}, {"y", p.offsetY}, {"w", p.w}, {"h", p.h}}},
      {"sourceSize", Object{{"w", p.sourceW}, {"h", p.sourceH}}},
      {"first", first},
      {"last", last},
      {"page", p.page},
      {"className", CssClassName(listed.entry->name)},
      {"margin", Edges({p.offsetX, p.offsetY, p.sourceW - p.offsetX - p.w, p.sourceH - p.offsetY - p.h})},
      {"centerOffset", Object{{"x", p.offsetX + p.w / 2.0 - p.sourceW / 2.0},
                              {"y", p.sourceH / 2.0 - p.offsetY - p.h / 2.0}}},
  };
  AddMarks(*listed.entry, p, rect);
  return rect;
}

Array Rects(const std::vector<TListedEntry>& placed, const TTextCheck& check) {
  Array rects;
  // A single entry is both first and last; an empty list gives an empty array.
  for (size_t i = 0; i < placed.size(); ++i) rects.push_back(Rect(placed[i], check, i == 0, i + 1 == placed.size()));
  return rects;
}

TTemplateValue Config(const TDescriptorInput& input) {
  const TDescriptorPage& page = input.Page();
  const std::string& image = input.check.File(page.textureName);
  // Format, scale and the base64 fields are fixed; imageName and imageFile both hold the checked
  // texture name.
  return Object{{"imageName", image},          {"imageFile", image},          {"imageWidth", page.size.width},
                {"imageHeight", page.size.height}, {"format", "RGBA8888"},   {"scale", 1},
                {"base64Export", false},       {"base64Prefix", ""},          {"imageData", ""},
                {"premultiplied", input.premultiplied}};
}

Array Pages(const TDescriptorInput& input) {
  Array pages;
  for (size_t i = 0; i < input.pages.size(); ++i) {
    const TDescriptorPage& page = input.pages[i];
    // Page i takes its rects from input.entries.pages[i], so that list needs an entry for every
    // page in input.pages.
    pages.push_back(Object{{"index", static_cast<int>(i)},
                           {"imageName", input.check.File(page.textureName)},
                           {"imageWidth", page.size.width},
                           {"imageHeight", page.size.height},
                           {"rects", Rects(input.entries.pages[i].placed, input.check)},
                           {"first", i == 0},
                           {"last", i + 1 == input.pages.size()}});
  }
  return pages;
}

// Each animation set with its packed members, the root first, in frame order.
Array Sets(const TDescriptorInput& input) {
  std::unordered_set<const TRect*> placed;
  for (const auto& share : input.entries.pages) {
    for (const auto& listed : share.placed) placed.insert(listed.entry.get());
  }
  std::vector<std::pair<RectPtr, std::vector<RectPtr>>> sets;
  for (const auto& listed : ListedEntries(input.sheet)) {
    // Only entries with frames in aList form a set.
    if (listed.entry->aList.Count() == 0) continue;
    std::vector<RectPtr> members;
    // Root first when packed, then its packed frames in aList order: with the root unpacked and A,
    // B packed but C not, members are [A, B]; sets with no packed member are dropped.
    if (placed.count(listed.entry.get())) members.push_back(listed.entry);
    for (const auto& frame : listed.entry->aList) {
      if (placed.count(frame.get())) members.push_back(frame);
    }
    if (!members.empty()) sets.emplace_back(listed.entry, std::move(members));
  }
  Array out;
  for (size_t i = 0; i < sets.size(); ++i) {
    Array frames;
    const auto& members = sets[i].second;
    for (size_t f = 0; f < members.size(); ++f) {
      frames.push_back(Object{{"name", input.check.Name(members[f]->name)},
                              {"page", input.layout.Find(*members[f])->page},
                              {"first", f == 0},
                              {"last", f + 1 == members.size()}});
    }
    out.push_back(Object{{"name", input.check.Name(sets[i].first->name)},
                         {"frames", std::move(frames)},
                         {"first", i == 0},
                         {"last", i + 1 == sets.size()}});
  }
  return out;
}

}  // namespace

TTemplateValue TemplateData(const TDescriptorInput& input) {
  return Object{{"rects", Rects(input.Share().placed, input.check)},
                {"config", Config(input)},
                {"appInfo", Object{{"displayName", "Tessarin"},
                                   {"version", TESSARIN_VERSION},
                                   {"url", "Tessarin"}}},
                {"pages", Pages(input)},
                {"sets", Sets(input)}};
}

}  // namespace tessarin
