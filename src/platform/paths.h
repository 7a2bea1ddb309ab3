#pragma once

#include <string>

namespace tessarin {

// The path with every backslash turned into a forward slash.
std::string NormalisePath(std::string path);

// The path without its extension: the text from the last "." on, when that "."
// stands after the last "/" (so "C:/my.dir/sheet" has none and stays whole).
std::string StripExtension(const std::string& path);

// The last component of the path (after the last "/") without its extension.
std::string BaseName(const std::string& path);

// The name an entry of a picture file asks for, from the file's path (or the
// part of it that names it): backslashes made "/", without the extension,
// spaces made underscores.
std::string EntryNameOf(const std::string& path);

// The last component of the path (after the last "/"), extension included.
std::string FileName(const std::string& path);

}  // namespace tessarin
