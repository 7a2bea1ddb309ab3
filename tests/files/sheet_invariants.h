#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "pack/sheet_check.h"
#include "sheet/sheet.h"

namespace tessarin {

// Checks the sheet's names and links (places are not checked: a read sheet is
// not packed yet), and that an entry with a picture has the picture's size.
inline void ExpectSoundSheet(const TSheet& sheet) {
  constexpr int kAnySize = std::numeric_limits<int>::max();
  EXPECT_THAT(SheetFaults(sheet, {kAnySize, kAnySize, -1}), ::testing::IsEmpty());
  for (const auto& entry : sheet.rectList) {
    if (entry->img) {
      EXPECT_EQ(entry->w, entry->img->Width()) << entry->name;
      EXPECT_EQ(entry->h, entry->img->Height()) << entry->name;
    }
  }
}

}  // namespace tessarin
