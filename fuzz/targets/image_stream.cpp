// Loads any bytes as a picture held in memory.
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/image_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const tessarin::ImagePtr image = tessarin::LoadImage(in);
  if (image && tessarin::RefuseImageSize(image->Width(), image->Height())) std::abort();
  return 0;
}
