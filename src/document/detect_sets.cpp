/*
 * Finds the sets the entries' names suggest and links them as one undoable step, or tells the
 * sheet's notices there are none.
 */
#include "document/detect_sets.h"

#include "sheet/named_sets.h"

namespace tessarin {

bool DetectSets(TDocument& document) {
  const std::vector<TNamedSet> sets = FindNamedSets(document.Sheet());
  if (sets.empty()) {
    document.Sheet().GetNotices().Notice(
        "No sets found: no two entries outside a set have names that differ only in a trailing number.", false);
    return false;
  }
  // The members of every set are gathered so that their links are captured before the change and
  // put back on undo.
  std::vector<RectPtr> members;
  for (const auto& set : sets) members.insert(members.end(), set.begin(), set.end());
  return document.ChangeLinks("Detect Sets", members, [&sets](TSheet&) {
    LinkNamedSets(sets);
    return true;
  });
}

}  // namespace tessarin
