#pragma once

// PNG row filtering (the five filters of the PNG format) for the encoder.

#include <cstddef>
#include <cstdint>

namespace tessarin {

// Filters one row of rowBytes bytes with bpp bytes a pixel into out (rowBytes
// + 1 bytes: the filter type, then the filtered row). prior is the row above,
// all zero for the first row. The filter is chosen per row by the usual measure,
// the least sum of the filtered bytes taken as signed values, estimated on a
// sample of the row's pixels so that the choice costs a fraction of a pass.
void FilterRow(const uint8_t* row, const uint8_t* prior, size_t rowBytes, int bpp, uint8_t* out);

}  // namespace tessarin
