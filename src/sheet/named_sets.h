#pragma once

#include <vector>

#include "sheet/sheet.h"

namespace tessarin {

// The members of one animation set that names suggest, the root first.
using TNamedSet = std::vector<RectPtr>;

// The sets the sheet's names suggest: each run of at least two entries with
// pictures, in no set yet, whose names are the same but for a trailing number
// (walk_01, walk_02; walk-0; snowball/walk-0). The text before the number,
// separator and folders included, must match, so walk_1, walk-2 and walk3 are
// three stems. Members are ordered by the number's value (walk_2 before
// walk_10), equal values in sheet order; sets in the sheet order of their
// first member. Changes nothing.
std::vector<TNamedSet> FindNamedSets(const TSheet& sheet);

// Makes each set: the first member the root, the others its frames in order.
// The members must be in no set.
void LinkNamedSets(const std::vector<TNamedSet>& sets);

}  // namespace tessarin
