#include "files/atlas_pictures.h"

#include "files/atlas_faults.h"
#include "files/atlas_read_error.h"
#include "files/atlas_reader.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

// Undoes the way the picture lies: one turned clockwise is turned back counter-clockwise.
TTurn Back(TTurn turn) { return turn == TTurn::Clockwise ? TTurn::CounterClockwise : TTurn::Clockwise; }

// The most pixels of whole pictures one atlas may give: a hostile descriptor
// of many frames with huge source sizes is refused before anything is made.
constexpr int64_t kMaxWholePixels = int64_t{1} << 28;

void CheckWholePixels(const TAtlasDescriptor& atlas) {
  int64_t pixels = 0;
  for (const auto& frame : atlas.frames) {
    pixels += int64_t{frame.sourceW} * frame.sourceH;
    if (pixels > kMaxWholePixels) throw AtlasError(frame.name, "the frames' whole pictures hold more than " + std::to_string(kMaxWholePixels) + " pixels");
  }
}

void ThrowFirst(const std::vector<std::string>& faults) {
  if (!faults.empty()) throw TFileError(faults.front());
}

}  // namespace

std::vector<TPixmap> LoadAtlasPages(const TAtlasDescriptor& atlas, const std::string& descriptorPath) {
  std::vector<TPixmap> pages;
  for (const auto& name : atlas.pages) {
    // Pages are taken as the file holds them, as the engines that drew the atlas did.
    const ImagePtr image = LoadImageAsIs(BesideDescriptor(descriptorPath, name));
    if (!image) throw AtlasError("", "its page " + name + " is missing or no PNG, JPEG or BMP picture");
    pages.push_back(image->Lock());
  }
  return pages;
}

std::vector<TTextureSize> PageSizes(const std::vector<TPixmap>& pages) {
  std::vector<TTextureSize> sizes;
  for (const auto& page : pages) sizes.push_back({page.Width(), page.Height()});
  return sizes;
}

TPixmap WholePicture(const TAtlasFrame& frame, const TPixmap& page) {
  TPixmap placed = page.Window(frame.x, frame.y, frame.CoveredW(), frame.CoveredH());
  if (frame.turn) placed = Turned(placed, Back(*frame.turn));
  TPixmap whole(frame.sourceW, frame.sourceH, PixelFormat::RGBA8888);
  whole.Paste(placed, frame.offsetX, frame.offsetY);
  return whole;
}

TAtlasPictures ReadAtlasPictures(const std::string& path) {
  try {
    const TAtlasDescriptor atlas = ReadAtlasDescriptor(path);
    CheckWholePixels(atlas);
    const std::vector<TPixmap> pages = LoadAtlasPages(atlas, path);
    ThrowFirst(OutsideFaults(atlas, PageSizes(pages)));
    ThrowFirst(SetFaults(atlas));
    TAtlasPictures pictures{{}, atlas.sets};
    for (const auto& frame : atlas.frames) {
      pictures.pictures.push_back({frame.name, WholePicture(frame, pages[static_cast<size_t>(frame.page)])});
    }
    return pictures;
  } catch (const TFileError& error) {
    throw TFileError("Cannot read atlas " + path + ": " + error.what());
  }
}

}  // namespace tessarin
