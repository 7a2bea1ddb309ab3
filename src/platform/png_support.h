#pragma once

// What the PNG reader needs around libpng: handles that clean up after
// themselves, and the one place where libpng's errors become a false result.

#include <png.h>

#include <array>
#include <csetjmp>
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace tessarin {

// libpng error handler: keeps libpng's message in the PngReadHandle that is the
// error pointer, if any, and leaves through the jump buffer set by RunPngStep,
// printing nothing.
[[noreturn]] void PngFail(png_structp png, png_const_charp message);
// libpng warning handler: warnings change nothing in the result, so they are dropped.
void PngIgnoreWarning(png_structp png, png_const_charp message);

// Runs step() and returns its result, or false when libpng reports an error
// inside it. The error leaves by longjmp, skipping the frames of step and of
// libpng: step must hold no object with a destructor.
template <typename Step>
bool RunPngStep(png_structp png, Step&& step) {
  if (setjmp(png_jmpbuf(png))) return false;
  return step();
}

// A libpng read struct and its info struct, destroyed together.
class PngReadHandle {
 public:
  PngReadHandle();
  ~PngReadHandle();
  PngReadHandle(const PngReadHandle&) = delete;
  PngReadHandle& operator=(const PngReadHandle&) = delete;
  // False when libpng could not allocate its structs.
  bool Valid() const { return png != nullptr && info != nullptr; }
  // libpng's words for its last error ("IDAT: CRC error"); empty before one.
  std::string Message() const { return message.data(); }

  png_structp png = nullptr;
  png_infop info = nullptr;
  // Filled by PngFail in place: it runs inside libpng, just before the longjmp,
  // where nothing should allocate.
  std::array<char, 128> message{};
};

// One pointer to the start of each row of the pixmap, top to bottom.
std::vector<png_bytep> PngRowPointers(TPixmap& pixmap);

}  // namespace tessarin
