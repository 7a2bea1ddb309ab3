// Writes the seed corpora of the fuzz targets into a folder (fuzz/corpus):
// small pictures of every kind the readers take, a project with every record
// kind, and packer command lines with every option. Deterministic, so that the
// committed seeds can be written again.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/project_file.h"
#include "image_fixtures.h"
#include "platform/image.h"
#include "sheet/sheet.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using fixtures::PngLayout;

// Parent folders are made on every call, so callers never create them first, and the file is
// truncated, so running the tool again replaces each seed byte for byte.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A 5 x 3 layout whose samples count up, so that every filter and palette index is used.
PngLayout Png(int colourType, int bitDepth, int samplesPerPixel) {
  PngLayout layout;
  layout.width = 5;
  layout.height = 3;
  layout.colourType = colourType;
  layout.bitDepth = bitDepth;
  // Bits per row rounded up to whole bytes: one-bit grey gives (5 + 7) / 8 = 1 byte, while 16-bit
  // RGB gives 5 * 3 * 16 = 240 bits, or 30 bytes.
  const int rowBytes = (5 * samplesPerPixel * bitDepth + 7) / 8;
  // The cast keeps i * 37 modulo 256, so the three rows get bytes that differ from each other and
  // from row to row.
  for (int i = 0; i < rowBytes * 3; ++i) layout.rows.push_back(static_cast<uint8_t>(i * 37));
  return layout;
}

void WritePictures(const fs::path& folder) {
  // Four-bit indices reach 0 to 15, so exactly 16 palette entries are pushed; the two alpha values
  // cover only indices 0 and 1, leaving the rest opaque.
  PngLayout palette = Png(PNG_COLOR_TYPE_PALETTE, 4, 1);
  for (int i = 0; i < 16; ++i) palette.palette.push_back({uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i)});
  palette.paletteAlpha = {0, 128};
  PngLayout interlaced = Png(PNG_COLOR_TYPE_RGB_ALPHA, 8, 4);
  interlaced.interlaced = true;
  const std::vector<std::pair<std::string, PngLayout>> pngs = {
      {"grey1.png", Png(PNG_COLOR_TYPE_GRAY, 1, 1)},          {"grey8.png", Png(PNG_COLOR_TYPE_GRAY, 8, 1)},
      {"grey-alpha16.png", Png(PNG_COLOR_TYPE_GRAY_ALPHA, 16, 2)}, {"rgb8.png", Png(PNG_COLOR_TYPE_RGB, 8, 3)},
      {"rgb16.png", Png(PNG_COLOR_TYPE_RGB, 16, 3)},          {"rgba8.png", Png(PNG_COLOR_TYPE_RGB_ALPHA, 8, 4)},
      {"palette4-trns.png", palette},                         {"rgba8-interlaced.png", interlaced},
  };
  for (const auto& [name, layout] : pngs) Write(folder / name, fixtures::EncodePng(layout));

  // A 16 x 8 picture at three channels; the grey picture reuses its first 16 * 8 bytes, one per
  // pixel.
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 16 * 8 * 3; ++i) rgb.push_back(static_cast<uint8_t>(i * 11));
  const std::vector<uint8_t> grey(rgb.begin(), rgb.begin() + 16 * 8);
  Write(folder / "baseline.jpg", fixtures::EncodeJpeg(16, 8, 3, rgb));
  Write(folder / "progressive.jpg", fixtures::EncodeJpeg(16, 8, 3, rgb, true));
  Write(folder / "grey.jpg", fixtures::EncodeJpeg(16, 8, 1, grey));

  std::vector<uint32_t> argb;
  // Fifteen colours fill the 5 x 3 bitmaps; even 14 * 0x00112233 is 0x00EFDECA, below 0x01000000,
  // so the alpha byte stays 0x80 for every pixel.
  for (uint32_t i = 0; i < 15; ++i) argb.push_back(0x80000000u | i * 0x00112233u);
  Write(folder / "bmp24.bmp", fixtures::EncodeBmp(5, 3, 24, argb));
  Write(folder / "bmp32-top-down.bmp", fixtures::EncodeBmp(5, 3, 32, argb, true));
  // Two palette colours laid out as a 2 x 2 checker.
  Write(folder / "bmp8.bmp", fixtures::EncodePalettedBmp(2, 2, {0xFF102030, 0xFF000000}, {0, 1, 1, 0}));
}

void WriteProject(const fs::path& folder) {
  SilentNotices notices;
  TSheet sheet(notices, 1);
  sheet.Create("spacer", 12, 7, -10, -10)->DoColor(10, 200, 30);
  TPixmap pixels(4, 3, PixelFormat::RGBA8888);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) pixels.WritePixel(x, y, Argb(x * 60, y * 90, 7, 200));
  }
  sheet.CreateFromImage(TImage::FromPixmap(pixels), "picture", 0);
  // The root plus two linked frames form one animation record, beside the lone picture, the spacer
  // and the glyph entry.
  const RectPtr root = sheet.CreateFromImage(TImage::FromPixmap(pixels), "walk", 0);
  for (const char* frame : {"walk_2", "walk_3"}) {
    TSheet::LinkFrame(root, sheet.CreateFromImage(TImage::FromPixmap(pixels), frame, 0));
  }
  sheet.CreateFromImage(TImage::FromPixmap(pixels), "glyph_65", 3);
  fs::create_directories(folder);
  SaveProjectFile(sheet, (folder / "every-record-kind.tsp").string());
}

void WriteCommandLines(const fs::path& folder) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> lines = {
      {"sizes", {"a.png", "-o", "out.png", "-W", "512", "-H", "256", "-s", "2", "--sort", "area", "-f", "cocos"}},
      {"split", {"sheet.png", "--split", "sheet=16x16:separate", "--split", "a=b=4x8"}},
      {"attach", {"a.png", "b.png", "--attach", "a=b,c", "--allow-unpacked", "-q"}},
      {"apply", {"a.png", "--apply", "a=TOutlineFilter:color=255,40,0:outlinea=0.6", "--apply",
                 "a=TConvolutionFilter:kernel=Sharpen", "--apply", "a=TSizeFilter:multiplier=-2"}},
      {"project", {"in.tsp", "--save-project", "out.tsp", "-f", "none"}},
  };
  for (const auto& [name, args] : lines) {
    std::string bytes;
    // Arguments are joined with zero bytes, the separator the command-line target splits on;
    // dropping the last one stops the target from reading an extra empty argument.
    for (const auto& arg : args) bytes += arg + '\0';
    bytes.pop_back();
    Write(folder / (name + ".args"), bytes);
  }
}

}  // namespace
}  // namespace tessarin

// Exactly one folder is required; the image, project and options seeds go into its three
// subfolders.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tessarin-fuzz-seeds FOLDER\n");
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  tessarin::WritePictures(folder / "image");
  tessarin::WriteProject(folder / "project");
  tessarin::WriteCommandLines(folder / "options");
  return 0;
}
