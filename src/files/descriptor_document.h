#pragma once

#include <string>
#include <vector>

#include "pack/texture_size.h"
#include "sheet/sheet.h"

namespace tessarin {

// What a descriptor format is given to describe.
struct TDescriptorInput {
  const TSheet& sheet;
  std::string file;      // the file the format writes, with slashes
  TTextureSize texture;  // the size the sheet was packed at
};

// One file of a descriptor and its bytes.
struct TDescriptorOutput {
  std::string file;
  std::string bytes;
  bool operator==(const TDescriptorOutput&) const = default;
};

// The files a format makes of a sheet, in the order they are written.
struct TDescriptorDocument {
  std::vector<TDescriptorOutput> outputs;
  int leftOut = 0;  // entries that are not packed, which the format leaves out
};

}  // namespace tessarin
