#include "platform/input_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <utility>

#include "platform/paths.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

std::string LowerExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// What makes a folder the same folder whichever link leads to it.
using FolderIdentity = std::pair<dev_t, ino_t>;

std::optional<FolderIdentity> IdentityOf(const fs::path& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) return std::nullopt;
  return FolderIdentity{status.st_dev, status.st_ino};
}

// One folder's entries worth reading, sorted by name.
struct FolderListing {
  std::vector<std::string> names;
  std::set<std::string> folders;  // those of names that are sub-folders
};

class FolderReader {
 public:
  FolderReader(const TInputScan& scan, Notices& notices, TExpandedInputs& expanded)
      : scan_(scan), notices_(notices), expanded_(expanded) {}

  // Reads a folder given as input; false, with the reason, when it cannot be listed.
  bool ReadGiven(const fs::path& folder, std::string& error) {
    // A folder given again, or already read below another given one, adds nothing new.
    const auto identity = IdentityOf(folder);
    if (identity && read_.count(*identity) > 0) return true;
    const auto listing = List(folder, error);
    if (!listing) return false;
    Enter(folder, "", *listing);
    return true;
  }

 private:
  std::optional<FolderListing> List(const fs::path& folder, std::string& error) const {
    std::error_code code;
    FolderListing listing;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
      std::error_code kindCode;
      const std::string name = it->path().filename().string();
      if (scan_.recursive && it->is_directory(kindCode)) {
        listing.names.push_back(name);
        listing.folders.insert(name);
      } else if (it->is_regular_file(kindCode) && IsImageFileName(it->path().string())) {
        listing.names.push_back(name);
      }
    }
    if (code) {
      error = "Cannot list folder: " + folder.string() + " (" + code.message() + ")";
      return std::nullopt;
    }
    std::sort(listing.names.begin(), listing.names.end());
    return listing;
  }

  void Enter(const fs::path& folder, const std::string& prefix, const FolderListing& listing) {
    const auto identity = IdentityOf(folder);
    if (identity) {
      inside_.insert(*identity);
      read_.insert(*identity);
    }
    expanded_.folders.push_back(folder.string());
    for (const auto& name : listing.names) {
      const fs::path path = folder / name;
      const std::string relative = prefix + name;
      if (listing.folders.count(name) == 0) {
        const std::string wanted = scan_.naming == EntryNaming::Relative ? relative : name;
        expanded_.inputs.push_back({PackInput::Kind::Image, path.string(), EntryNameOf(wanted)});
      } else {
        EnterBelow(path, relative + "/");
      }
    }
    if (identity) inside_.erase(*identity);
  }

  void EnterBelow(const fs::path& folder, const std::string& prefix) {
    const auto identity = IdentityOf(folder);
    if (identity && inside_.count(*identity) > 0) {
      notices_.Notice("Skipped a folder that leads back into itself: " + folder.string(), false);
      return;
    }
    // Links that fan out (two in each folder to the next) would reach the
    // deepest folder by 2^depth paths; skipped at the first repeat, each link
    // costs one notice and the walk stays linear in the folders.
    if (identity && read_.count(*identity) > 0) {
      notices_.Notice("Skipped a folder that was already read: " + folder.string(), false);
      return;
    }
    std::string error;
    const auto listing = List(folder, error);
    if (!listing) {
      notices_.Notice(error + "; skipped", false);
      return;
    }
    Enter(folder, prefix, *listing);
  }

  const TInputScan& scan_;
  Notices& notices_;
  TExpandedInputs& expanded_;
  std::set<FolderIdentity> inside_;  // the folders being read, from the given one down
  std::set<FolderIdentity> read_;    // every folder read since the expansion began
};

}  // namespace

bool IsImageFileName(const std::string& path) {
  static const std::set<std::string> kExtensions = {".png", ".jpg", ".jpeg", ".bmp"};
  return kExtensions.count(LowerExtension(path)) > 0;
}

namespace {

// Descriptors given as inputs are atlases whose frames become entries;
// folders never give them, as a folder of pictures may hold any such file.
bool IsAtlasDescriptorExtension(const std::string& extension) {
  return extension == ".json" || extension == ".xml" || extension == ".atlas";
}

}  // namespace

std::optional<TExpandedInputs> ExpandInputs(const std::vector<std::string>& paths, const TInputScan& scan,
                                            Notices& notices, std::string& error) {
  TExpandedInputs expanded;
  FolderReader reader(scan, notices, expanded);
  for (const auto& path : paths) {
    std::error_code code;
    if (fs::is_directory(path, code)) {
      if (!reader.ReadGiven(path, error)) return std::nullopt;
    } else if (LowerExtension(path) == ".tsp") {
      expanded.inputs.push_back({PackInput::Kind::Project, path, ""});
    } else if (IsAtlasDescriptorExtension(LowerExtension(path))) {
      expanded.inputs.push_back({PackInput::Kind::Atlas, path, ""});
    } else {
      expanded.inputs.push_back({PackInput::Kind::Image, path, EntryNameOf(FileName(NormalisePath(path)))});
    }
  }
  return expanded;
}

}  // namespace tessarin
