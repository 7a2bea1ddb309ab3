#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/scripted_requesters.h"
#include "common/temp_dir.h"
#include "platform/pixmap.h"
#include "sheet/recording_notices.h"
#include "sheet/sheet.h"

namespace tessarin {

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A w x h RGBA picture whose pixel (x, y) is (alpha, x, y, seed), so that any
// two pictures of different seeds or sizes differ.
inline TPixmap Picture(int w, int h, int seed, int alpha = 255) {
  TPixmap pixmap(w, h, PixelFormat::RGBA8888);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixmap.WritePixel(x, y, Argb(alpha, x, y, seed));
  }
  return pixmap;
}

inline bool SamePixels(const TPixmap& a, const TPixmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.ReadPixel(x, y) != b.ReadPixel(x, y)) return false;
    }
  }
  return true;
}

using Messages = std::vector<RecordingNotices::Message>;

// A fresh sheet with recorded notices and scripted requesters, and a temporary folder.
class FilesTest : public ::testing::Test {
 protected:
  RectPtr AddPicture(const std::string& name, int w, int h, int seed, int charW = 0) {
    return sheet.CreateFromImage(TImage::FromPixmap(Picture(w, h, seed)), name, charW);
  }
  RectPtr AddSpacer(const std::string& name, int w, int h, int r, int g, int b) {
    RectPtr spacer = sheet.Create(name, w, h, -10, -10);
    spacer->DoColor(r, g, b);
    return spacer;
  }
  // The sheet's names in sheet order, separated by spaces.
  std::string Names() const {
    std::string names;
    for (const auto& entry : sheet.rectList) names += (names.empty() ? "" : " ") + entry->name;
    return names;
  }
  // The names of the entry's frames in frame order, separated by spaces.
  static std::string FrameNames(const RectPtr& root) {
    std::string names;
    for (const auto& frame : root->aList) names += (names.empty() ? "" : " ") + frame->name;
    return names;
  }

  RecordingNotices notices;
  TSheet sheet{notices, 7};
  ScriptedRequesters requesters;
  TempDir dir;
};

}  // namespace tessarin
