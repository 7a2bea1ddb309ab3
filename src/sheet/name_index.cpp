#include "sheet/name_index.h"

#include <charconv>

namespace tessarin {
namespace {

// Splits "base_n" (n written as the unique-name rule writes it: decimal, no
// leading zero, at least 2) into base and n; n is 0 for any other name.
std::pair<std::string, int> SplitSuffix(const std::string& name) {
  const size_t underscore = name.rfind('_');
  if (underscore == std::string::npos || underscore + 1 >= name.size() || name[underscore + 1] == '0') {
    return {name, 0};
  }
  const char* first = name.data() + underscore + 1;
  const char* last = name.data() + name.size();
  int n = 0;
  const auto [end, error] = std::from_chars(first, last, n);
  if (error != std::errc() || end != last || n < 2) return {name, 0};
  return {name.substr(0, underscore), n};
}

}  // namespace

RectPtr TNameIndex::Find(const std::string& name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : found->second;
}

std::string TNameIndex::Unique(const std::string& base) {
  if (!entries_.contains(base)) return base;
  TSuffixes& suffixes = suffixes_[base];
  const auto numbered = [&base](int n) { return base + "_" + std::to_string(n); };
  while (!suffixes.freed.empty()) {
    // A freed suffix may have been taken again by an entry that wanted that very name.
    std::string candidate = numbered(*suffixes.freed.begin());
    suffixes.freed.erase(suffixes.freed.begin());
    if (!entries_.contains(candidate)) return candidate;
  }
  std::string candidate = numbered(suffixes.next++);
  while (entries_.contains(candidate)) candidate = numbered(suffixes.next++);
  return candidate;
}

void TNameIndex::Add(const RectPtr& entry) { entries_[entry->name] = entry; }

void TNameIndex::Remove(const RectPtr& entry) {
  const auto found = entries_.find(entry->name);
  if (found == entries_.end() || found->second != entry) return;
  entries_.erase(found);
  const auto [base, n] = SplitSuffix(entry->name);
  if (n == 0) return;
  const auto suffixes = suffixes_.find(base);
  if (suffixes != suffixes_.end() && n < suffixes->second.next) suffixes->second.freed.insert(n);
}

}  // namespace tessarin
