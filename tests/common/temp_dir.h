#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessarin {

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarin-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // The path of name inside the folder; nothing is made.
  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }
  // The path of name inside the folder, with its parent folders made.
  std::string NewFile(const std::string& name) const {
    const std::filesystem::path path = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
  }
  // Writes bytes to name (parent folders made) and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = NewFile(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The sorted names of what the folder, or its sub-folder sub, holds; none when it is missing.
  std::vector<std::string> Listing(const std::string& sub = "") const {
    std::vector<std::string> names;
    std::error_code missing;
    for (std::filesystem::directory_iterator it(std::filesystem::path(path_) / sub, missing), end;
         !missing && it != end; it.increment(missing)) {
      names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

}  // namespace tessarin
