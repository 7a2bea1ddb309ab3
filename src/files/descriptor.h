#pragma once

#include <string>
#include <vector>

#include "sheet/sheet.h"

namespace tessarin {

// A descriptor format: its key and the label a format list shows.
struct TDescriptorFormat {
  std::string key;
  std::string label;
};

// The four formats in ascending order of their keys: "cocos", "dge", "monkeyti", "tessimage".
const std::vector<TDescriptorFormat>& DescriptorFormats();

// The descriptor path Export writes for a texture PNG path: backslashes made
// slashes, the extension (after the last "/" only) replaced by ".tsi".
std::string DescriptorPath(const std::string& pngPath);

// The file the format key writes for a descriptor path: "monkeyti" the path
// with its extension replaced by ".txt", every other format the path itself.
std::string DescriptorFile(const std::string& descriptorPath, const std::string& key);

// The file Export writes in the format key for a texture PNG path.
std::string DescriptorFileForPng(const std::string& pngPath, const std::string& key);

// The bytes of the sheet's descriptor in the format key written at its file
// for descriptorPath: CR LF line ends, one byte (the low 8 bits) per character.
// Empty for a key that names no format.
std::string DescriptorText(const TSheet& sheet, const std::string& descriptorPath, const std::string& key);

// Writes the sheet's descriptor in the format key for descriptorPath (taken with
// backslashes as slashes) and returns the file written. An unknown key, the
// empty one included, writes nothing after the notice "Error: Format not found.";
// a file that cannot be created or written gives the warning
// "Error saving descriptor: " + file and leaves any earlier file as it was.
// Both return the empty text. Throws TFileError("Error on Save: no filename")
// for a known key and an empty path.
std::string WriteDescriptor(const TSheet& sheet, const std::string& descriptorPath, const std::string& key);

}  // namespace tessarin
