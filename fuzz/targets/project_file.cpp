// Opens any bytes as a project into a fresh sheet; the sheet must stay sound
// whatever the file holds.
#include <cstdlib>
#include <limits>

#include "files/project_file.h"
#include "memory_file.h"
#include "pack/sheet_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tessarin::fuzz::MemoryFile file;
  tessarin::SilentNotices notices;
  tessarin::TSheet sheet(notices, 1);
  tessarin::OpenProjectFile(sheet, file.Hold(data, size));
  // A read sheet is not packed yet: only its names and links are checked.
  constexpr int kAnySize = std::numeric_limits<int>::max();
  if (!tessarin::SheetFaults(sheet, {kAnySize, kAnySize, -1}).empty()) std::abort();
  return 0;
}
