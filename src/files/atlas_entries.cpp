/*
 * Turns an atlas into sheet entries. It first reads the whole pictures and checks the entry limit.
 * Then each picture becomes an entry, and each animation links its members to one root. A read
 * failure or too many frames gives a serious notice and returns before any entry is created.
 */
#include "files/atlas_entries.h"

#include <algorithm>
#include <unordered_map>

#include "files/atlas_pictures.h"
#include "files/file_error.h"

namespace tessarin {
namespace {

using EntriesByName = std::unordered_map<std::string, RectPtr>;

// Only entries with no parent and an empty aList are linked. Any other entry stays where it is.
bool Free(const RectPtr& entry) { return !entry->Parent() && entry->aList.Count() == 0; }

void MakeSet(const TAtlasSet& set, const EntriesByName& entries) {
  std::vector<RectPtr> members;
  for (const auto& name : set.members) {
    if (const auto found = entries.find(name); found != entries.end()) members.push_back(found->second);
  }
  // A set needs a root and at least one other member to link, so a lone member makes no set.
  if (members.size() < 2) return;
  const auto named = entries.find(set.name);
  const bool namedIsMember =
      named != entries.end() && std::find(members.begin(), members.end(), named->second) != members.end();
  const RectPtr root = namedIsMember ? named->second : members.front();
  if (!Free(root)) return;
  for (const auto& member : members) {
    if (member != root && Free(member)) TSheet::LinkFrame(root, member);
  }
}

}  // namespace

std::optional<std::vector<RectPtr>> AddAtlasEntries(TSheet& sheet, const std::string& path) {
  TAtlasPictures atlas;
  try {
    atlas = ReadAtlasPictures(path);
  } catch (const TFileError& error) {
    sheet.GetNotices().Notice(error.what(), true);
    return std::nullopt;
  }
  // This check runs before any entry is made. With N entries already on the sheet, at most
  // kMaxEntries − N pictures fit.
  if (atlas.pictures.size() > static_cast<size_t>(kMaxEntries - sheet.rectList.Count())) {
    sheet.GetNotices().Notice("Cannot read atlas " + path + ": its frames would make more than " +
                                  std::to_string(kMaxEntries) + " entries",
                              true);
    return std::nullopt;
  }
  std::vector<RectPtr> added;
  EntriesByName byName;
  for (auto& picture : atlas.pictures) {
    added.push_back(sheet.CreateFromImage(TImage::FromPixmap(std::move(picture.pixels)), picture.name, 0));
    // emplace keeps the first entry for a repeated atlas name, so sets link to that entry.
    byName.emplace(picture.name, added.back());
  }
  for (const auto& set : atlas.sets) MakeSet(set, byName);
  return added;
}

}  // namespace tessarin
