#pragma once

#include <gtest/gtest.h>

#include "sheet/sheet.h"

namespace tessarin {

// Checks the sheet's link invariants: links are two-sided, each frame is in its
// root's list exactly once, roots are no frames, frames have no frames, and an
// entry with a picture has the picture's size.
inline void ExpectSoundSheet(const TSheet& sheet) {
  for (const auto& entry : sheet.rectList) {
    if (const RectPtr root = entry->Parent()) {
      int listed = 0;
      for (const auto& frame : root->aList) listed += frame == entry ? 1 : 0;
      EXPECT_EQ(listed, 1) << entry->name << " in " << root->name;
      EXPECT_FALSE(root->Parent()) << root->name << " is a root and a frame";
      EXPECT_TRUE(entry->aList.Empty()) << entry->name << " is a frame with frames";
    }
    for (const auto& frame : entry->aList) EXPECT_EQ(frame->Parent(), entry) << frame->name;
    if (entry->img) {
      EXPECT_EQ(entry->w, entry->img->Width()) << entry->name;
      EXPECT_EQ(entry->h, entry->img->Height()) << entry->name;
    }
  }
}

}  // namespace tessarin
