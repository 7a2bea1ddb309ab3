#include "files/sparrow_atlas.h"

#include "files/descriptor_entries.h"
#include "files/xml_text.h"
#include "support/number_text.h"
#include "support/text_format.h"

namespace tessarin {
namespace {

std::string Number(int value) { return std::to_string(value); }

// Where a trimmed picture sits in its whole: the whole's corner relative to
// the placed part, as Starling and Phaser read it.
std::string TrimFields(const TPlacedFrame& placed) {
  if (!placed.Trimmed()) return "";
  return FormatText(" frameX=\"%s\" frameY=\"%s\" frameWidth=\"%s\" frameHeight=\"%s\"",
                    {Number(-placed.offsetX), Number(-placed.offsetY), Number(placed.sourceW), Number(placed.sourceH)});
}

// The pivot in pixels of the whole picture, where Starling and Phaser look for it.
std::string PivotFields(const TRect& entry, const TPlacedFrame& placed) {
  if (!entry.pivot) return "";
  return FormatText(" pivotX=\"%s\" pivotY=\"%s\"",
                    {ShortestText(entry.pivot->x * placed.sourceW), ShortestText(entry.pivot->y * placed.sourceH)});
}

}  // namespace

TDescriptorDocument SparrowDocument(const TDescriptorInput& input) {
  std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" +
                      XmlAttribute(input.check.File(input.Page().textureName)) + "\">\n";
  for (const auto& listed : input.Share().placed) {
    const TPlacedFrame& placed = *listed.placed;
    // Starling reads the width and height of the area on the texture, turned or not.
    bytes += FormatText("  <SubTexture name=\"%s\" x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\"%s%s%s/>\n",
                        {XmlAttribute(input.check.Name(listed.entry->name)), Number(placed.x), Number(placed.y),
                         Number(placed.CoveredW()), Number(placed.CoveredH()),
                         placed.turned ? " rotated=\"true\"" : "", TrimFields(placed),
                         PivotFields(*listed.entry, placed)});
  }
  bytes += "</TextureAtlas>\n";
  return {{{input.file, bytes}}, input.entries.leftOut, {}};
}

}  // namespace tessarin
