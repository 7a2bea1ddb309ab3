#pragma once

#include <string>

#include "platform/image.h"
#include "sheet/entry_marks.h"
#include "support/failable.h"

namespace tessarin {

// A nine-patch picture read: the picture without its marked border, and the
// nine-slice data the marks give.
struct TNinePatch {
  ImagePtr picture;
  TNineSlice slice;
};

// Whether the file at path is read as a nine-patch: its name ends in ".9.png"
// (the extension in any case).
bool IsNinePatchFile(const std::string& path);

// The entry name of a nine-patch file's entry: the name its file gives
// without the trailing ".9" (unchanged when it has none).
std::string NinePatchEntryName(const std::string& name);

// Reads the one-pixel border of a nine-patch picture. Every border pixel is
// transparent (alpha 0) or an opaque black mark; the top and left edges each
// hold one run of marks, the stretched columns and rows; the bottom and right
// edges may each hold one run, the columns and rows the content takes, and
// where only one of them does, the other axis's content is its stretched
// part. The corners are ignored. The failure, in words that name no file,
// when the picture is smaller than 3 x 3 or its border breaks these rules.
TFailable<TNinePatch> ReadNinePatch(const TPixmap& marked);

}  // namespace tessarin
