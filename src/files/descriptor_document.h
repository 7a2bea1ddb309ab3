#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/text_check.h"
#include "pack/texture_size.h"
#include "sheet/sheet.h"

namespace tessarin {

// What a descriptor format is given to describe.
struct TDescriptorInput {
  const TSheet& sheet;
  std::string file;         // the file the format writes
  TTextureSize texture;     // the size the sheet was packed at
  std::string textureName;  // the texture's file name, as the descriptor names it
  const TTextCheck& check;  // every name and file name written passes through it
  bool premultiplied = false;  // the texture's colour is premultiplied by its alpha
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
  std::optional<std::string> refusal;  // why nothing may be written; outputs are then empty
};

}  // namespace tessarin
