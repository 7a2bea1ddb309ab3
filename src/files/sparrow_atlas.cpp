#include "files/sparrow_atlas.h"

#include "files/descriptor_entries.h"
#include "files/xml_text.h"
#include "support/text_format.h"

namespace tessarin {

TDescriptorDocument SparrowDocument(const TDescriptorInput& input) {
  const TPackedEntries packed = PackedEntries(ListedEntries(input.sheet));
  std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" +
                      XmlAttribute(input.check.File(input.textureName)) + "\">\n";
  for (const auto& [entry, frame] : packed.entries) {
    bytes += FormatText("  <SubTexture name=\"%s\" x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\"/>\n",
                        {XmlAttribute(input.check.Name(entry->name)), std::to_string(entry->x), std::to_string(entry->y),
                         std::to_string(entry->w), std::to_string(entry->h)});
  }
  bytes += "</TextureAtlas>\n";
  return {{{input.file, bytes}}, packed.leftOut, {}};
}

}  // namespace tessarin
