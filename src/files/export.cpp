#include "files/export.h"

#include "files/descriptor.h"
#include "files/texture_png.h"

namespace tessarin {

TExportOutcome ExportSheet(const TSheet& sheet, Requesters& requesters, int width, int height,
                           const FormatChooser& chooseFormat) {
  TExportOutcome outcome;
  outcome.texturePath = SaveTexturePng(sheet, requesters, width, height, "");
  if (outcome.texturePath.empty()) return outcome;
  outcome.descriptorFile = WriteDescriptor(sheet, DescriptorPath(outcome.texturePath), chooseFormat());
  return outcome;
}

}  // namespace tessarin
