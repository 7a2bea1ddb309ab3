#pragma once

#include <string>
#include <vector>

#include "cli/pack_options.h"
#include "files/own_outputs.h"

namespace tessarin {

// The files a run with these options writes that are known before the sheet
// is: the texture, its descriptor's first file, the project file. (BMFont's
// files of several glyph sets are known once the sheet is made.)
std::vector<std::string> OutputFiles(const PackOptions& options);

// The descriptor format key the options ask for; empty for "none" and for a template.
std::string DescriptorKey(const PackOptions& options);

// The files that runs with these options write, whatever their spelling.
TOwnOutputs OwnOutputs(const PackOptions& options);

}  // namespace tessarin
