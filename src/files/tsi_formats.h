#pragma once

#include "files/descriptor_document.h"

namespace tessarin {

// The four formats of the engines Tessarin was first made for. Each lists every
// entry, packed or not, one byte per character (the low 8 bits of its code)
// with CR LF line ends, in one file: input.file.

// "tessimage" and "monkeyti": the file's path, the entry count, a column line,
// then one row per entry with its root and frame number.
TDescriptorDocument TessImageDocument(const TDescriptorInput& input);

// "cocos": the texture name and count, then the rows of "tessimage" after "sprite=".
TDescriptorDocument CocosDocument(const TDescriptorInput& input);

// "dge": the texture name, the number of groups, then per group (an entry that
// is not a frame) its name and size, and the rectangles of the entry and its frames.
TDescriptorDocument DgeDocument(const TDescriptorInput& input);

}  // namespace tessarin
