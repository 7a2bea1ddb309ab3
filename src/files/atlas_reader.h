#pragma once

#include <string>

#include "files/atlas_frames.h"

namespace tessarin {

// Whether the file's extension says it may be an atlas descriptor: .json,
// .xml or .atlas, in any letter case.
bool IsAtlasDescriptorName(const std::string& path);

// Reads the descriptor file at path, telling JSON (hash or array), Sparrow XML
// and libGDX apart by their content. A JSON atlas's further pages, named by
// its first page's descriptor, are read with it as one atlas. Throws TFileError
// naming the frame at fault, without the path.
TAtlasDescriptor ReadAtlasDescriptor(const std::string& path);

// The file a name read from the descriptor at descriptorPath refers to:
// relative to its folder, and never outside it (a name that is absolute or
// climbs out with ".." throws TFileError).
std::string BesideDescriptor(const std::string& descriptorPath, const std::string& name);

}  // namespace tessarin
