/*
 * Helpers that take paths apart at the last '/' and '.', on text that already uses forward
 * slashes; EntryNameOf turns backslashes into slashes first, then drops the extension and turns
 * spaces into underscores.
 */
#include "platform/paths.h"

#include <algorithm>

namespace tessarin {

std::string NormalisePath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string StripExtension(const std::string& path) {
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  // A dot before the last slash belongs to a directory, so "a.b/c" (dot 1, slash 3) is returned
  // whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string BaseName(const std::string& path) { return StripExtension(FileName(path)); }

std::string EntryNameOf(const std::string& path) {
  std::string name = StripExtension(NormalisePath(path));
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

std::string FileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace tessarin
