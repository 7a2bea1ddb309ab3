#include "cli/set_commands.h"

#include <vector>

#include "cli/set_request.h"
#include "sheet/animation_sets.h"
#include "sheet/split_image.h"

namespace tessarin {
namespace {

std::optional<std::string> Split(TSheet& sheet, const std::string& text) {
  std::string error;
  const auto request = ParseSplitRequest(text, error);
  if (!request) return error;
  const RectPtr entry = sheet.FindName(request->entry);
  if (!entry) return "Unknown entry in --split " + text + ": " + request->entry;
  if (!entry->img) return "No picture to split in --split " + text + ": " + entry->name;
  if (auto refusal = SplitLimitRefusal(sheet, *entry, request->cellWidth, request->cellHeight)) {
    return "Refused --split " + text + ": " + *refusal;
  }
  const RectPtr root = SplitImage(sheet, entry, request->cellWidth, request->cellHeight);
  if (!root) {
    return "No whole cell in --split " + text + ": " + entry->name + " is " + std::to_string(entry->w) + "x" +
           std::to_string(entry->h);
  }
  // A single cell has no frames to detach, and that is no error here.
  if (request->separate && !root->aList.Empty()) DetachAllFrames(sheet, root);
  // A pipeline wants the cells, not the strip as well.
  sheet.Remove(entry);
  return std::nullopt;
}

std::optional<std::string> Attach(TSheet& sheet, const std::string& text) {
  std::string error;
  const auto request = ParseAttachRequest(text, error);
  if (!request) return error;
  if (request->frames.size() >= static_cast<size_t>(kMaxEntries)) {
    return "Refused --attach " + text.substr(0, text.find('=')) + "=...: it names " +
           std::to_string(request->frames.size()) + " frames; a set holds at most " +
           std::to_string(kMaxEntries - 1) + ".";
  }
  // Every name is looked up before anything is attached, so an unknown one is
  // reported as that rather than as a refusal further on.
  std::vector<std::string> names = {request->root};
  names.insert(names.end(), request->frames.begin(), request->frames.end());
  std::vector<RectPtr> entries;
  for (const auto& name : names) {
    entries.push_back(sheet.FindName(name));
    if (!entries.back()) return "Unknown entry in --attach " + text + ": " + name;
  }
  for (size_t i = 1; i < entries.size(); ++i) {
    if (!AttachFrameTo(sheet, entries.front(), entries[i])) return "Refused --attach " + text + ": " + names[i];
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RunSetRequest(TSheet& sheet, const SetRequest& request) {
  return request.kind == SetRequest::Kind::Split ? Split(sheet, request.text) : Attach(sheet, request.text);
}

}  // namespace tessarin
