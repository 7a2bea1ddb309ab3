#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/file_system.h"
#include "platform/image.h"

namespace tessarin {

// Decoded pictures kept by path with the stamp their file had when it was read,
// so that a run over files that mostly did not change decodes only those that
// did. Pictures are shared, never changed: effects make new ones. Safe to use
// from several threads.
class TDecodedCache {
 public:
  // The picture kept for the file when the file still has that stamp; null otherwise.
  ImagePtr Find(const std::string& path, const TFileStamp& stamp);
  void Keep(const std::string& path, const TFileStamp& stamp, ImagePtr picture);
  // Forgets the file's picture: for a file known to have changed, whose stamp
  // may not show it when it was written twice within the clock's resolution.
  void Forget(const std::string& path);
  // Forgets every picture that was neither found nor kept since the last call,
  // so that removed and replaced files do not hold memory.
  void ForgetUnused();

 private:
  struct Kept {
    TFileStamp stamp;
    ImagePtr picture;
    bool used = true;
  };
  std::mutex mutex_;
  std::map<std::string, Kept> kept_;
};

}  // namespace tessarin
