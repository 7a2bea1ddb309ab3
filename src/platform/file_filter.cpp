/*
 * Splits a filter text into labelled groups: first at each ";", then each group at its first ":",
 * and then the rest at each ",".
 */
#include "platform/file_filter.h"

#include "support/text_format.h"

namespace tessarin {
namespace {

std::vector<std::string> SplitAll(std::string text, std::string_view separator) {
  std::vector<std::string> parts;
  while (!text.empty()) parts.push_back(SplitFirst(text, separator));
  return parts;
}

}  // namespace

std::vector<TFileFilterGroup> ParseFileFilter(const std::string& filter) {
  if (filter.empty()) return {};
  // Without any ":", "png,jpg" gives the single group {"Files", {"png", "jpg"}}.
  if (filter.find(':') == std::string::npos) return {{"Files", SplitAll(filter, ",")}};
  std::vector<TFileFilterGroup> groups;
  for (std::string group : SplitAll(filter, ";")) {
    std::string label = SplitFirst(group, ":");
    groups.push_back({label, SplitAll(group, ",")});
  }
  return groups;
}

}  // namespace tessarin
