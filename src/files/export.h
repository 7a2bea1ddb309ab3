#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/requesters.h"
#include "sheet/sheet.h"

namespace tessarin {

// Asks which descriptor format to write once the texture is saved: a key of
// DescriptorFormats(), or the empty text when the user cancelled.
using FormatChooser = std::function<std::string()>;

// What Export wrote.
struct TExportOutcome {
  std::string texturePath;     // the PNG path chosen; empty when the requester was cancelled
  std::vector<std::string> descriptorFiles;  // the descriptor files written, in order
};

// The Export command: saves the texture PNG after asking for its path, then,
// unless that path is empty (also when the PNG failed), asks chooseFormat for a
// format and writes the descriptor at DescriptorPath(texturePath) for a texture
// of width x height.
TExportOutcome ExportSheet(const TSheet& sheet, Requesters& requesters, int width, int height,
                           const FormatChooser& chooseFormat);

}  // namespace tessarin
