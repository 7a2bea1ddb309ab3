/*
 * Keeps decoded pictures by path under one mutex. Find and Keep mark an entry used, and
 * ForgetUnused drops the unmarked entries and then clears every mark, starting a new round.
 */
#include "sheet/decoded_cache.h"

namespace tessarin {

ImagePtr TDecodedCache::Find(const std::string& path, const TFileStamp& stamp) {
  const std::lock_guard lock(mutex_);
  const auto found = kept_.find(path);
  // A stamp that differs returns null without marking the entry, so the entry goes at the next
  // ForgetUnused unless Keep replaces it first.
  if (found == kept_.end() || !(found->second.stamp == stamp)) return nullptr;
  found->second.used = true;
  return found->second.picture;
}

void TDecodedCache::Keep(const std::string& path, const TFileStamp& stamp, ImagePtr picture) {
  const std::lock_guard lock(mutex_);
  kept_[path] = Kept{stamp, std::move(picture), true};
}

void TDecodedCache::Forget(const std::string& path) {
  const std::lock_guard lock(mutex_);
  kept_.erase(path);
}

void TDecodedCache::ForgetUnused() {
  const std::lock_guard lock(mutex_);
  std::erase_if(kept_, [](const auto& item) { return !item.second.used; });
  for (auto& [path, kept] : kept_) kept.used = false;
}

}  // namespace tessarin
