#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/descriptor_document.h"
#include "pack/texture_size.h"
#include "sheet/sheet.h"

namespace tessarin {

// A descriptor format: its key and the label a format list shows.
struct TDescriptorFormat {
  std::string key;
  std::string label;
};

// The formats in the order a format list shows them: first the four of the
// engines Tessarin was made for, in ascending order of their keys ("cocos",
// "dge", "monkeyti", "tessimage"), then "json-hash", "json-array", "sparrow",
// "libgdx" and "bmfont".
const std::vector<TDescriptorFormat>& DescriptorFormats();

// The descriptor path Export writes for a texture PNG path: backslashes made
// slashes, the extension (after the last "/" only) replaced by ".tsi".
std::string DescriptorPath(const std::string& pngPath);

// The file the format key writes for a descriptor path: the path itself for
// "tessimage", "cocos" and "dge"; for the others the path with its extension
// replaced by the format's: ".txt" (monkeyti), ".json" (json-hash, json-array),
// ".xml" (sparrow), ".atlas" (libgdx), ".fnt" (bmfont; one glyph set).
std::string DescriptorFile(const std::string& descriptorPath, const std::string& key);

// The file Export writes in the format key for a texture PNG path.
std::string DescriptorFileForPng(const std::string& pngPath, const std::string& key);

// The notice that refuses the format key for this sheet ("bmfont" without a
// glyph set); nothing when the format can describe the sheet.
std::optional<std::string> DescriptorRefusal(const TSheet& sheet, const std::string& key);

// The files of the sheet's descriptor in the format key for descriptorPath, with
// their bytes, and how many entries the format left out for not being packed.
// The four formats of the first engines list every entry and write one byte per
// character (the low 8 bits) with CR LF line ends; the others list only packed
// entries and write UTF-8 with LF line ends. texture is the size the sheet was
// packed at, which only the later formats name. No files for a key that names
// no format or that DescriptorRefusal refuses.
TDescriptorDocument DescriptorDocument(const TSheet& sheet, const std::string& descriptorPath, const std::string& key,
                                       TTextureSize texture);

// The bytes of the first file of DescriptorDocument (the only one for every
// format but "bmfont" with several glyph sets); empty when it has none.
std::string DescriptorText(const TSheet& sheet, const std::string& descriptorPath, const std::string& key,
                           TTextureSize texture = {});

// What WriteDescriptor wrote.
struct TDescriptorWritten {
  std::vector<std::string> files;  // written, in order
  bool complete = false;           // every file of the descriptor was written
};

// Writes the sheet's descriptor in the format key for descriptorPath (taken with
// backslashes as slashes). An unknown key, the empty one included, writes
// nothing after the notice "Error: Format not found."; a refused one nothing
// after the refusal's notice. A file that cannot be created or written gives the
// warning "Error saving descriptor: " + file, leaves any earlier file at that
// path as it was, and ends the writing. When entries were left out for not being
// packed, the notice "Left out of " + file + ": N entries that are not packed."
// follows. Throws TFileError("Error on Save: no filename") for a known key and
// an empty path.
TDescriptorWritten WriteDescriptor(const TSheet& sheet, const std::string& descriptorPath, const std::string& key,
                                   TTextureSize texture);

}  // namespace tessarin
