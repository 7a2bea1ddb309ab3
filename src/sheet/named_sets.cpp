#include "sheet/named_sets.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

namespace tessarin {
namespace {

// A name cut before its trailing digits.
struct TNumberedName {
  std::string_view stem;    // everything before the digits; may be empty
  std::string_view number;  // the digits without leading zeros ("" for zero)
};

// Nothing for a name that does not end in a digit.
std::optional<TNumberedName> NumberedName(std::string_view name) {
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  if (digits == name.size()) return std::nullopt;
  std::string_view number = name.substr(digits);
  number.remove_prefix(std::min(number.find_first_not_of('0'), number.size()));
  return TNumberedName{name.substr(0, digits), number};
}

// Numbers of any length compared by value, so that no number is too long to order.
bool LessByValue(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

struct TCandidate {
  RectPtr entry;
  std::string_view number;
};

bool InASet(const TRect& entry) { return entry.Parent() != nullptr || !entry.aList.Empty(); }

}  // namespace

std::vector<TNamedSet> FindNamedSets(const TSheet& sheet) {
  // Stems in the order their first entry appears, each with its candidates in sheet order.
  std::map<std::string_view, size_t> stemIndex;
  std::vector<std::vector<TCandidate>> runs;
  for (const auto& entry : sheet.rectList) {
    if (!entry->img || InASet(*entry)) continue;
    const auto numbered = NumberedName(entry->name);
    if (!numbered) continue;
    const auto [found, added] = stemIndex.emplace(numbered->stem, runs.size());
    if (added) runs.emplace_back();
    runs[found->second].push_back({entry, numbered->number});
  }
  std::vector<TNamedSet> sets;
  for (auto& run : runs) {
    if (run.size() < 2) continue;
    std::stable_sort(run.begin(), run.end(),
                     [](const TCandidate& a, const TCandidate& b) { return LessByValue(a.number, b.number); });
    TNamedSet& set = sets.emplace_back();
    for (const auto& candidate : run) set.push_back(candidate.entry);
  }
  return sets;
}

void LinkNamedSets(const std::vector<TNamedSet>& sets) {
  for (const auto& set : sets) {
    for (size_t i = 1; i < set.size(); ++i) TSheet::LinkFrame(set.front(), set[i]);
  }
}

}  // namespace tessarin
