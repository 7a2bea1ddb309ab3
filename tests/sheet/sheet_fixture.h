#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/pixmap.h"
#include "recording_notices.h"
#include "sheet/sheet.h"

namespace tessarin {

// A fresh sheet with recorded notices and a fixed colour seed.
class SheetTest : public ::testing::Test {
 protected:
  // The names of the sheet's entries in sheet order, separated by spaces.
  std::string Names() const {
    std::string names;
    for (const auto& entry : sheet.rectList) names += (names.empty() ? "" : " ") + entry->name;
    return names;
  }

  // An entry holding a new w x h RGBA picture whose pixel (x, y) is opaque (x, y, seed).
  RectPtr AddPicture(const std::string& name, int w, int h, int seed = 0) {
    TPixmap pixmap(w, h, PixelFormat::RGBA8888);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixmap.WritePixel(x, y, Argb(255, x, y, seed));
    }
    return sheet.CreateFromImage(TImage::FromPixmap(pixmap), name, 0);
  }

  RecordingNotices notices;
  TSheet sheet{notices, 7};
};

}  // namespace tessarin
