#include "files/descriptor_entries.h"

#include <unordered_map>
#include <unordered_set>

namespace tessarin {
namespace {

// Every frame's 1-based position in its root's frame list, found in one pass.
std::unordered_map<const TRect*, int> FrameNumbers(const TSheet& sheet) {
  std::unordered_map<const TRect*, int> numbers;
  for (const auto& entry : sheet.rectList) {
    int number = 0;
    for (const auto& frame : entry->aList) numbers.emplace(frame.get(), ++number);
  }
  return numbers;
}

class TListing {
 public:
  explicit TListing(const TSheet& sheet) : frameNumbers_(FrameNumbers(sheet)) {}

  void ListWithFrames(const RectPtr& entry) {
    if (!listed_.insert(entry->name).second) return;
    const auto number = frameNumbers_.find(entry.get());
    entries_.push_back({entry, entry->Parent() && number != frameNumbers_.end() ? number->second : 0});
    for (const auto& frame : entry->aList) ListWithFrames(frame);
  }
  std::vector<TListedEntry> Entries() { return std::move(entries_); }

 private:
  std::unordered_map<const TRect*, int> frameNumbers_;
  std::unordered_set<std::string> listed_;
  std::vector<TListedEntry> entries_;
};

}  // namespace

std::vector<TListedEntry> ListedEntries(const TSheet& sheet) {
  TListing listing(sheet);
  for (const auto& entry : sheet.rectList) listing.ListWithFrames(entry);
  return listing.Entries();
}

TPackedEntries PackedEntries(const std::vector<TListedEntry>& entries, const TAtlasLayout& layout, int page) {
  TPackedEntries packed;
  for (const auto& listed : entries) {
    const TPlacedFrame* placed = layout.Find(*listed.entry);
    if (!placed) ++packed.leftOut;
    else if (page < 0 || placed->page == page) packed.entries.push_back({listed.entry, listed.frame, placed});
  }
  return packed;
}

}  // namespace tessarin
