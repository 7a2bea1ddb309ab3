#include "files/libgdx_atlas.h"

#include "files/descriptor_entries.h"
#include "support/text_format.h"

namespace tessarin {
namespace {

// The page header; a blank line is how the format starts a page.
std::string Page(const TDescriptorInput& input) {
  return FormatText("\n%s\nsize: %s, %s\nformat: RGBA8888\nfilter: Nearest, Nearest\nrepeat: none\n",
                    {input.check.File(input.textureName), std::to_string(input.texture.width),
                     std::to_string(input.texture.height)}) +
         (input.premultiplied ? "pma: true\n" : "");
}

// The region's name and index: a set's members go by the root's name.
std::pair<std::string, int> NameAndIndex(const TListedEntry& listed) {
  if (const RectPtr root = listed.entry->Parent()) return {root->name, listed.frame};
  return {listed.entry->name, listed.entry->aList.Count() > 0 ? 0 : -1};
}

std::string Region(const TListedEntry& listed, const TTextCheck& check) {
  const auto [name, index] = NameAndIndex(listed);
  const TRect& entry = *listed.entry;
  const std::string x = std::to_string(entry.x), y = std::to_string(entry.y);
  const std::string w = std::to_string(entry.w), h = std::to_string(entry.h);
  return FormatText("%s\n  rotate: false\n  xy: %s, %s\n  size: %s, %s\n  orig: %s, %s\n  offset: 0, 0\n  index: %s\n",
                    {check.Name(name), x, y, w, h, w, h, std::to_string(index)});
}

}  // namespace

TDescriptorDocument LibGdxDocument(const TDescriptorInput& input) {
  const TPackedEntries packed = PackedEntries(ListedEntries(input.sheet));
  std::string bytes = Page(input);
  for (const auto& listed : packed.entries) bytes += Region(listed, input.check);
  return {{{input.file, bytes}}, packed.leftOut, {}};
}

}  // namespace tessarin
