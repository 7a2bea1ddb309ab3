#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "sheet/rect.h"

namespace tessarin {

// The names of a sheet's entries, for finding an entry by name and making a
// wanted name unique without trying every taken suffix again. Many entries
// asking for one name ("name", "name_2", "name_3", ...) would otherwise cost
// the square of their count in tries; so for each base that needed a suffix
// the index remembers how far the suffixes are known to be taken, and which of
// those were freed by removals since.
class TNameIndex {
 public:
  // The entry of that name; null when none has it.
  RectPtr Find(const std::string& name) const;
  // base when it is free, else base + "_" + the lowest n >= 2 that is free.
  std::string Unique(const std::string& base);
  // Records the entry under its name, which must be free.
  void Add(const RectPtr& entry);
  // Forgets the entry's name and makes its suffix available again.
  void Remove(const RectPtr& entry);

 private:
  // Every base_k with 2 <= k < next is taken, except perhaps those in freed.
  struct TSuffixes {
    int next = 2;
    std::set<int> freed;
  };

  std::unordered_map<std::string, RectPtr> entries_;
  std::unordered_map<std::string, TSuffixes> suffixes_;
};

}  // namespace tessarin
