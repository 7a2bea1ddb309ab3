#pragma once

#include <vector>

#include "layout/atlas_options.h"

namespace tessarin {

// The page sizes to try, smallest area first (the squarer, then the wider
// first among equal areas), for packing the items by the options' size rule:
// power-of-two sides (square ones for Square) or, for the rules that allow
// other sides, sides a quarter octave apart, up to the largest size; leaving
// out those too small by the items' widest and tallest sides or by their area
// grown by the spacing; the largest size last. A page of those rules is then
// cut to what its fill needs (FittedSize).
std::vector<TTextureSize> SizeCandidates(const std::vector<size_t>& items, const std::vector<TTextureSize>& sizes,
                                         const TAtlasOptions& options);

// The largest page the size rule allows within options.maxSize.
TTextureSize LargestSize(const TAtlasOptions& options);

// The page a fill of the given size ends as: the size itself where the rule
// asks for powers of two, else the inner size the fill needs plus the border,
// rounded up to a multiple of 4 for MultipleOf4 (never past the size tried).
TTextureSize FittedSize(TTextureSize tried, TTextureSize needed, const TAtlasOptions& options);

}  // namespace tessarin
