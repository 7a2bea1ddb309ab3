/*
 * Connects libpng to the reader: each PngReadHandle registers itself as libpng's error pointer, so
 * PngFail can store the message there before jumping back to the setjmp in RunPngStep; warnings
 * are dropped.
 */
#include "platform/png_support.h"

#include <cstdio>

namespace tessarin {

void PngFail(png_structp png, png_const_charp message) {
  if (auto* handle = static_cast<PngReadHandle*>(png_get_error_ptr(png)); handle != nullptr && message != nullptr) {
    // snprintf cuts the message to fit the fixed buffer and always ends it with a null, so Message
    // reads a whole string.
    std::snprintf(handle->message.data(), handle->message.size(), "%s", message);
  }
  png_longjmp(png, 1);
}

void PngIgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

PngReadHandle::PngReadHandle()
    : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, this, PngFail, PngIgnoreWarning)) {
  if (png != nullptr) info = png_create_info_struct(png);
}

PngReadHandle::~PngReadHandle() { png_destroy_read_struct(&png, &info, nullptr); }

std::vector<png_bytep> PngRowPointers(TPixmap& pixmap) {
  std::vector<png_bytep> rows(static_cast<size_t>(pixmap.Height()));
  for (int y = 0; y < pixmap.Height(); ++y) rows[static_cast<size_t>(y)] = pixmap.Row(y);
  return rows;
}

}  // namespace tessarin
