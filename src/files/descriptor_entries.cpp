#include "files/descriptor_entries.h"

#include <set>

#include "platform/paths.h"

namespace tessarin {
namespace {

void ListWithFrames(const RectPtr& entry, std::set<std::string>& listed, std::vector<RectPtr>& entries) {
  if (!listed.insert(entry->name).second) return;
  entries.push_back(entry);
  for (const auto& frame : entry->aList) ListWithFrames(frame, listed, entries);
}

}  // namespace

std::vector<RectPtr> ListedEntries(const TSheet& sheet) {
  std::set<std::string> listed;
  std::vector<RectPtr> entries;
  for (const auto& entry : sheet.rectList) ListWithFrames(entry, listed, entries);
  return entries;
}

TPackedEntries PackedEntries(const std::vector<RectPtr>& entries) {
  TPackedEntries packed;
  for (const auto& entry : entries) {
    if (entry->packed) packed.entries.push_back(entry);
    else ++packed.leftOut;
  }
  return packed;
}

std::string TextureName(const std::string& descriptorFile) { return BaseName(descriptorFile) + ".png"; }

}  // namespace tessarin
