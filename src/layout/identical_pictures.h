#pragma once

#include <cstddef>
#include <vector>

#include "layout/prepared_picture.h"

namespace tessarin {

// For each picture, the index of the first picture with the same size and the
// same pixels in the same format (itself when there is none before it). Spacers
// are alike when their sizes are.
std::vector<size_t> FirstIdentical(const std::vector<TPreparedPicture>& pictures);

}  // namespace tessarin
