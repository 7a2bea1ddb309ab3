// Loads any bytes as a picture file, as Add Image does.
#include <cstdlib>

#include "memory_file.h"
#include "platform/image_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tessarin::fuzz::MemoryFile file;
  const tessarin::ImagePtr image = tessarin::LoadImage(file.Hold(data, size));
  if (image && tessarin::RefuseImageSize(image->Width(), image->Height())) std::abort();
  return 0;
}
