#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/failable.h"

namespace tessarin {

// Modification time of a file in seconds since the epoch; 0 when it cannot be read.
double FileModTime(const std::string& path);

// What tells whether a file changed: a file written, replaced or renamed over
// has another stamp.
struct TFileStamp {
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  uint64_t inode = 0;
  bool operator==(const TFileStamp&) const = default;
  // The modification time in seconds since the epoch, as FileModTime gives it.
  double ModTime() const;
};

// The file's stamp; nothing when it cannot be read.
std::optional<TFileStamp> FileStampOf(const std::string& path);

// The whole contents of a regular file, read with one read call for a file
// that does not change meanwhile; when it cannot be opened or read, the
// system's reason ("No such file or directory", "Is a directory"), or "not a
// regular file" for a pipe, socket or device, which is refused at once rather
// than waited on.
TFailable<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

}  // namespace tessarin
