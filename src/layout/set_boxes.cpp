/*
 * Finds each animation set by mapping entry pointers to indices, then, for every entry with a
 * non-empty aList, joins its box with those of its frames found among entries and cuts each member
 * to that union. The union is built from every member's box before any member is cut, so the order
 * of members does not change it.
 */
#include "layout/set_boxes.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace tessarin {
namespace {

TPictureBox BoxOf(const TPreparedPicture& picture) { return {picture.offsetX, picture.offsetY, picture.w, picture.h}; }

TPictureBox Union(const TPictureBox& a, const TPictureBox& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

bool Overlaps(const TPictureBox& box, const TPreparedPicture& picture) {
  return box.x < picture.sourceW && box.y < picture.sourceH && box.x + box.w > 0 && box.y + box.h > 0;
}

// The root's index followed by its frames' indices, in frame order.
std::vector<size_t> Members(size_t root, const std::vector<RectPtr>& entries,
                            const std::unordered_map<const TRect*, size_t>& indexOf) {
  std::vector<size_t> members{root};
  for (const auto& frame : entries[root]->aList) {
    // A frame that is not itself among entries is skipped.
    if (const auto found = indexOf.find(frame.get()); found != indexOf.end()) members.push_back(found->second);
  }
  return members;
}

void ShareOneBox(const std::vector<size_t>& members, std::vector<TPreparedPicture>& prepared) {
  std::optional<TPictureBox> joined;
  for (const size_t m : members) {
    if (prepared[m].pixels.Empty() || prepared[m].blank) continue;
    joined = joined ? Union(*joined, BoxOf(prepared[m])) : BoxOf(prepared[m]);
  }
  if (!joined) return;
  for (const size_t m : members) {
    // CutTo windows the whole picture, not pixels, so a member can grow past its own trimmed box.
    if (!prepared[m].whole.Empty() && Overlaps(*joined, prepared[m])) CutTo(prepared[m], *joined);
  }
}

}  // namespace

void ShareSetBoxes(const std::vector<RectPtr>& entries, std::vector<TPreparedPicture>& prepared) {
  std::unordered_map<const TRect*, size_t> indexOf;
  // emplace keeps the first index when one pointer appears twice.
  for (size_t i = 0; i < entries.size(); ++i) indexOf.emplace(entries[i].get(), i);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i]->aList.Empty()) ShareOneBox(Members(i, entries, indexOf), prepared);
  }
}

}  // namespace tessarin
