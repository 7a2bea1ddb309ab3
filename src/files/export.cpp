#include "files/export.h"

#include "files/descriptor.h"
#include "files/texture_png.h"

namespace tessarin {

TExportOutcome ExportSheet(const TSheet& sheet, Requesters& requesters, int width, int height,
                           const FormatChooser& chooseFormat) {
  TExportOutcome outcome;
  outcome.texturePath = SaveTexturePng(sheet, requesters, width, height, "");
  if (outcome.texturePath.empty()) return outcome;
  outcome.descriptorFiles =
      WriteDescriptor(sheet, DescriptorPath(outcome.texturePath), chooseFormat(), {width, height}).files;
  return outcome;
}

}  // namespace tessarin
