#pragma once

#include <optional>
#include <string>

#include "files/descriptor_document.h"

namespace tessarin {

// The BMFont text format: one file per glyph set of the sheet (GlyphSets), the
// descriptor file itself when there is one set, else the descriptor file's base
// name, "_", the root's name and ".fnt" for each. A glyph's id is 32 plus its
// place in the set (the root 0, frame n n) and its advance its charW; glyphs
// that are not packed are left out.
TDescriptorDocument BmFontDocument(const TDescriptorInput& input);

// The same content in BMFont's XML form, which Phaser's bitmap font loader
// reads, with the same files (their extension the descriptor file's).
TDescriptorDocument BmFontXmlDocument(const TDescriptorInput& input);

// The notice that refuses either form for a sheet without a glyph set; nothing
// when the sheet has one.
std::optional<std::string> BmFontRefusal(const TSheet& sheet);

}  // namespace tessarin
