// Reads the PNG that a project record embeds: it must stop right after IEND,
// so that the next record is read from there.
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/image_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream in(bytes);
  if (!tessarin::ReadPngImage(in)) return 0;
  // A PNG ends with the chunk length 0, "IEND" and the chunk's CRC.
  const std::streamoff end = in.tellg();
  if (end < 12 || bytes.compare(static_cast<size_t>(end) - 8, 4, "IEND") != 0) std::abort();
  return 0;
}
