#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/pack_command.h"
#include "common/temp_dir.h"
#include "files/project_file.h"
#include "platform/image_io.h"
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

// Lines joined with CR LF, each ended by one, as the descriptors write them.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// A w x h RGBA picture, opaque, whose pixel (x, y) is (x + 1, y + 1, seed):
// pictures of different seeds differ everywhere, and no pixel is black.
inline TPixmap Picture(int w, int h, int seed) {
  TPixmap pixmap(w, h, PixelFormat::RGBA8888);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixmap.WritePixel(x, y, Argb(255, x + 1, y + 1, seed));
  }
  return pixmap;
}

// Where the two pixmaps first differ, as a text; empty when they are the same size and pixels.
inline std::string PixelDifference(const TPixmap& actual, const TPixmap& expected) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    return "size " + std::to_string(actual.Width()) + "x" + std::to_string(actual.Height()) + " instead of " +
           std::to_string(expected.Width()) + "x" + std::to_string(expected.Height());
  }
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      if (actual.ReadPixel(x, y) != expected.ReadPixel(x, y)) {
        std::ostringstream text;
        text << "pixel (" << x << ", " << y << ") is " << std::hex << actual.ReadPixel(x, y) << " instead of "
             << expected.ReadPixel(x, y);
        return text.str();
      }
    }
  }
  return "";
}

// The names of the rows of a "tessimage" descriptor (its first field), in order.
inline std::vector<std::string> RowNames(const std::string& descriptor) {
  std::vector<std::string> names;
  std::istringstream lines(descriptor);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("#")) names.push_back(line.substr(0, line.find(',')));
  }
  return names;
}

using Messages = std::vector<RecordingNotices::Message>;

// A temporary folder with "in" for pictures and "out" for what the packer writes,
// and RunPack with recorded notices and a captured summary.
class CliTest : public ::testing::Test {
 protected:
  // Writes Picture(w, h, seed) as a PNG at in/name and returns its path.
  std::string AddPicture(const std::string& name, int w, int h, int seed) {
    const std::string path = dir.NewFile("in/" + name);
    EXPECT_TRUE(WritePng(Picture(w, h, seed), path, 5)) << path;
    return path;
  }
  std::string Out(const std::string& name) const { return dir.NewFile("out/" + name); }

  // Saves a project at in/name holding, in this order: the animation root walk
  // (4 x 4, seed 20) with its frames walk1 (4 x 4, seed 21, charW 3) and walk2
  // (4 x 4, seed 22), then the spacer gap (2 x 2). Returns its path.
  std::string AddAnimationProject(const std::string& name) {
    SilentNotices silent;
    TSheet project(silent, 1);
    const auto picture = [&project](const std::string& entry, int seed, int charW) {
      return project.CreateFromImage(TImage::FromPixmap(Picture(4, 4, seed)), entry, charW);
    };
    const RectPtr walk = picture("walk", 20, 0);
    TSheet::LinkFrame(walk, picture("walk1", 21, 3));
    TSheet::LinkFrame(walk, picture("walk2", 22, 0));
    project.Create("gap", 2, 2, -10, -10);
    const std::string path = dir.NewFile("in/" + name);
    EXPECT_TRUE(SaveProjectFile(project, path).complete) << path;
    return path;
  }

  // Runs the packer on a fresh summary stream; the notices accumulate.
  int Run(const PackOptions& options) {
    out.str("");
    return RunPack(options, notices, out);
  }

  // The picture of the PNG at path; an empty pixmap when it cannot be read.
  static TPixmap ReadPicture(const std::string& path) {
    const ImagePtr image = LoadImage(path);
    return image ? image->Lock() : TPixmap();
  }

  TempDir dir;
  RecordingNotices notices;
  std::ostringstream out;
};

}  // namespace tessarin
