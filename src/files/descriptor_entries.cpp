/*
 * Orders a sheet's entries the way descriptors list them and shares them out to atlas pages.
 * ListedEntries walks the sheet's list and follows each entry at once with its frames. Frame
 * numbers come from a map built once, and repeated names are skipped. EntriesByPage takes that
 * listing and the layout and fills every page's onPage, placed, sets and tops in one pass, sending
 * unplaced entries to the first page.
 */
#include "files/descriptor_entries.h"

#include <algorithm>
#include <map>
#include <set>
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
    // A name seen before stops the walk here, frames included; each listing needs its own
    // TListing, since listed_ keeps every name taken.
    if (!listed_.insert(entry->name).second) return;
    const auto number = frameNumbers_.find(entry.get());
    // Only an entry that has a parent and that some frame list numbered gets a number; every other
    // entry keeps 0.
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

namespace {

// The page the entry is placed on, or -1; a page past the last counts as none.
int PageOf(const TRect& entry, const TAtlasLayout& layout, size_t pages) {
  const TPlacedFrame* placed = layout.Find(entry);
  return placed && placed->page >= 0 && static_cast<size_t>(placed->page) < pages ? placed->page : -1;
}

// The root's members placed on each page, each page's in frame order.
std::map<int, std::vector<RectPtr>> MembersByPage(const RectPtr& root, const TAtlasLayout& layout, size_t pages) {
  std::map<int, std::vector<RectPtr>> members;
  if (const int page = PageOf(*root, layout, pages); page >= 0) members[page].push_back(root);
  for (const auto& member : root->aList) {
    if (const int page = PageOf(*member, layout, pages); page >= 0) members[page].push_back(member);
  }
  return members;
}

// The pages whose files list the entry or one of its frames, each once.
std::set<size_t> FilePagesOf(const RectPtr& entry, const TAtlasLayout& layout, size_t pages) {
  // An unplaced entry counts as page 0, as it does in onPage: a root placed nowhere with frames on
  // pages 1 and 2 gives {0, 1, 2}.
  std::set<size_t> on{static_cast<size_t>(std::max(PageOf(*entry, layout, pages), 0))};
  for (const auto& frame : entry->aList) on.insert(static_cast<size_t>(std::max(PageOf(*frame, layout, pages), 0)));
  return on;
}

}  // namespace

TPageEntries EntriesByPage(const TSheet& sheet, const TAtlasLayout& layout, size_t pages) {
  TPageEntries shared;
  // There is at least one page even when pages is 0, so the first page can always take the
  // unplaced entries.
  shared.pages.resize(std::max<size_t>(pages, 1));
  for (TListedEntry listed : ListedEntries(sheet)) {
    listed.placed = layout.Find(*listed.entry);
    const int page = PageOf(*listed.entry, layout, shared.pages.size());
    if (!listed.placed) ++shared.leftOut;
    if (page >= 0) shared.pages[static_cast<size_t>(page)].placed.push_back(listed);
    if (page >= 0 || !listed.placed) shared.pages[static_cast<size_t>(std::max(page, 0))].onPage.push_back(listed);
    // Only roots with frames make sets; the map yields them by ascending page.
    if (listed.entry->aList.Count() == 0) continue;
    for (auto& [on, members] : MembersByPage(listed.entry, layout, shared.pages.size())) {
      shared.pages[static_cast<size_t>(on)].sets.push_back({listed.entry, std::move(members)});
    }
  }
  // tops reads the sheet list, not the listing, so a top-level entry skipped there for its name
  // still heads a group.
  for (const auto& entry : sheet.rectList) {
    if (entry->Parent()) continue;
    for (const size_t page : FilePagesOf(entry, layout, shared.pages.size())) shared.pages[page].tops.push_back(entry);
  }
  return shared;
}

}  // namespace tessarin
