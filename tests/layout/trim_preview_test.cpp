#include "layout/trim_preview.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/software_surface.h"

namespace tessarin {
namespace {

constexpr uint32_t kOutline = Argb(255, 255, 0, 200);

// A w x h picture entry, transparent but for an opaque block at (bx, by) of bw x bh.
std::shared_ptr<TRect> Entry(int w, int h, int bx, int by, int bw, int bh) {
  TPixmap pixels(w, h, PixelFormat::RGBA8888);
  pixels.ClearPixels(0);
  for (int y = by; y < by + bh; ++y) {
    for (int x = bx; x < bx + bw; ++x) pixels.WritePixel(x, y, Argb(255, 10 * x, 10 * y, 90));
  }
  auto entry = std::make_shared<TRect>();
  entry->img = TImage::FromPixmap(pixels);
  entry->w = w;
  entry->h = h;
  return entry;
}

// The preview shows every pixel of the picture one pixel in, and outlines
// exactly the ring of pixels just outside the kept box.
TEST(TrimPreviewTest, OutlinesTheKeptBoxAroundThePictureWithoutCoveringIt) {
  const struct {
    int w, h, bx, by, bw, bh;
  } cases[] = {{9, 7, 2, 3, 4, 2}, {5, 5, 0, 0, 5, 5}, {6, 4, 5, 3, 1, 1}};
  for (const auto& c : cases) {
    const auto entry = Entry(c.w, c.h, c.bx, c.by, c.bw, c.bh);
    ASSERT_EQ(TrimBoxOf(*entry), (TTrimBox{c.bx, c.by, c.bw, c.bh}));
    SoftwareSurface surface(c.w + 2 * kTrimPreviewMargin, c.h + 2 * kTrimPreviewMargin);
    DrawTrimPreview(surface, *entry);
    const TPixmap& picture = entry->img->Lock();
    for (int y = 0; y < surface.Target().Height(); ++y) {
      for (int x = 0; x < surface.Target().Width(); ++x) {
        const int px = x - kTrimPreviewMargin, py = y - kTrimPreviewMargin;
        const bool inBox = px >= c.bx && px < c.bx + c.bw && py >= c.by && py < c.by + c.bh;
        const bool onRing = !inBox && px >= c.bx - 1 && px <= c.bx + c.bw && py >= c.by - 1 && py <= c.by + c.bh;
        const uint32_t expected = onRing ? kOutline : (inBox ? picture.ReadPixel(px, py) : 0u);
        ASSERT_EQ(surface.Pixel(x, y), expected) << c.w << "x" << c.h << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace tessarin
