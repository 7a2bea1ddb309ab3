/*
 * Follows symbolic links one hop at a time, so a last link whose target is missing still gives
 * that target, then canonicalizes what exists.
 */
#include "platform/resolved_path.h"

#include <filesystem>

namespace tessarin {

namespace fs = std::filesystem;

std::string ResolvedFile(const std::string& path) {
  std::error_code error;
  fs::path file = fs::absolute(path, error);
  // Forty hops bound the walk, so a loop of links ends instead of running forever.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(file, error)); ++hops) {
    const fs::path target = fs::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  fs::path resolved = fs::weakly_canonical(file, error);
  return (error ? file.lexically_normal() : resolved).string();
}

}  // namespace tessarin
