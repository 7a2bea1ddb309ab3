/*
 * Tests a CPU drawing surface that writes RGBA pixels. It covers rectangles and lines with origin
 * offset and clipping, source-over and additive blending, tinted images with per-pixel alpha, and
 * alpha-only coverage masks. Colour, alpha, blend mode and origin are state on the surface that
 * later draw calls keep using. Each test builds a fresh surface and checks results either pixel by
 * pixel through Pixel or as the set of changed points through PixelsOtherThan. Expected colours
 * are worked in 8-bit steps, so an alpha of 0.5 becomes 128 and a channel scales as c * a / 255.
 */
#include "platform/software_surface.h"

#include <gtest/gtest.h>

#include <climits>

#include "pixel_checks.h"

namespace tessarin {
namespace {

// Every pixel of a new surface holds this value, so comparing against it yields exactly the pixels
// a draw touched.
constexpr uint32_t kClear = 0;
constexpr uint32_t kRed = Argb(255, 255, 0, 0);

// An image of the given pixels, row after row.
ImagePtr MakeImage(int w, int h, std::initializer_list<uint32_t> pixels) {
  // Values are taken from the list in row-major order, so the value at list index y * w + x lands
  // at pixel (x, y).
  TPixmap pixmap(w, h, PixelFormat::RGBA8888);
  auto it = pixels.begin();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixmap.WritePixel(x, y, *it++);
  }
  // The caller dereferences the returned pointer to pass the image to DrawImage.
  return TImage::FromPixmap(pixmap);
}

TEST(SoftwareSurfaceTest, NewSurfaceIsTransparentRgba) {
  // A 3 by 2 surface, checked for size, format and that no pixel differs from kClear.
  SoftwareSurface surface(3, 2);
  EXPECT_EQ(surface.Target().Width(), 3);
  EXPECT_EQ(surface.Target().Height(), 2);
  EXPECT_EQ(surface.Target().Format(), PixelFormat::RGBA8888);
  EXPECT_TRUE(PixelsOtherThan(surface.Target(), kClear).empty());
}

TEST(SoftwareSurfaceTest, DrawsIntoAGivenPixmap) {
  // The test reads back through its own target, so the red pixel shows that drawing reaches the
  // pixmap handed to the constructor.
  TPixmap target(4, 4, PixelFormat::RGBA8888);
  SoftwareSurface surface(target);
  surface.SetColor(255, 0, 0);
  surface.DrawRect(1, 1, 1, 1);
  EXPECT_EQ(target.ReadPixel(1, 1), kRed);
}

// One rectangle scenario on an 8 by 8 surface: origin, rectangle in the caller's coordinates, and
// the exact set of pixels expected lit.
struct RectCase {
  const char* label;
  int originX, originY;
  int x, y, w, h;
  PixelSet expected;
};

TEST(SoftwareSurfaceTest, FilledRectanglesAreOffsetAndClipped) {
  // Worked cases: origin (2, 1) moves (1, 2) to (3, 3); origin (-1, -1) moves (0, 0, 2, 2) to (-1,
  // -1), leaving only (0, 0) on the surface; x 6..10 and y 7..11 clip to x 6..7 and y 7, a 2 by 1
  // block; INT_MAX sizes must give that same block, so the far edge may not wrap around.
  const RectCase cases[] = {
      {"inside", 0, 0, 1, 2, 3, 2, RectPoints(1, 2, 3, 2)},
      {"origin moves it", 2, 1, 1, 2, 3, 2, RectPoints(3, 3, 3, 2)},
      {"negative origin", -1, -1, 0, 0, 2, 2, RectPoints(0, 0, 1, 1)},
      {"clipped at every edge", 0, 0, -3, -3, 20, 20, RectPoints(0, 0, 8, 8)},
      {"partly past the right and bottom", 0, 0, 6, 7, 5, 5, RectPoints(6, 7, 2, 1)},
      {"wholly outside", 0, 0, 8, 0, 4, 4, {}},
      {"zero width", 0, 0, 2, 2, 0, 3, {}},
      {"negative height", 0, 0, 2, 2, 3, -1, {}},
      {"largest size", 0, 0, 6, 7, INT_MAX, INT_MAX, RectPoints(6, 7, 2, 1)},
  };
  // A new surface per case keeps origin and colour from leaking between cases.
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.label);
    SoftwareSurface surface(8, 8);
    surface.SetColor(255, 0, 0);
    surface.SetOrigin(c.originX, c.originY);
    surface.DrawRect(c.x, c.y, c.w, c.h);
    // Set equality checks that the expected pixels changed and nothing else did; the next line
    // then checks each one is exactly opaque red.
    EXPECT_EQ(PixelsOtherThan(surface.Target(), kClear), c.expected);
    for (const auto& [x, y] : c.expected) EXPECT_EQ(surface.Pixel(x, y), kRed);
  }
}

// One line scenario: both endpoints and every pixel expected lit on an 8 by 8 surface.
struct LineCase {
  const char* label;
  int x1, y1, x2, y2;
  PixelSet expected;
};

TEST(SoftwareSurfaceTest, LinesIncludeBothEndPoints) {
  // Endpoints are inclusive and the direction does not matter. The shallow line (0,0)-(6,2) steps
  // down at x = 2 and x = 5; the steep (0,0)-(1,3) steps across between y = 1 and y = 2; the
  // clipped line from x = -2 keeps only x 0..2.
  const LineCase cases[] = {
      {"single point", 3, 3, 3, 3, {{3, 3}}},
      {"horizontal", 1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {"horizontal backwards", 4, 2, 1, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {"vertical up", 5, 4, 5, 1, {{5, 1}, {5, 2}, {5, 3}, {5, 4}}},
      {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"anti-diagonal", 3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {"shallow", 0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
      {"steep", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {"clipped", -2, 1, 2, 1, {{0, 1}, {1, 1}, {2, 1}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.label);
    SoftwareSurface surface(8, 8);
    surface.SetColor(255, 0, 0);
    // No SetOrigin call is made, and the expected points match the given coordinates unshifted.
    surface.DrawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(PixelsOtherThan(surface.Target(), kClear), c.expected);
  }
}

TEST(SoftwareSurfaceTest, LineFollowsTheOrigin) {
  // Origin (2, 3) shifts (0,0)-(1,0) to (2,3)-(3,3). No colour is set, so only the positions are
  // checked, which needs the default colour to differ from kClear.
  SoftwareSurface surface(8, 8);
  surface.SetOrigin(2, 3);
  surface.DrawLine(0, 0, 1, 0);
  EXPECT_EQ(PixelsOtherThan(surface.Target(), kClear), (PixelSet{{2, 3}, {3, 3}}));
}

TEST(SoftwareSurfaceTest, AlphaBlendingIsSourceOverStraightColours) {
  // Worked numbers: alpha 0.5 gives 128. Red over opaque blue gives red 255 * 128 / 255 = 128,
  // blue 255 * 127 / 255 = 127 and alpha 255. Over a clear pixel the straight colour 255, 0, 0 is
  // kept and only alpha becomes 128.
  SoftwareSurface surface(3, 1);
  surface.SetColor(0, 0, 255);
  surface.DrawRect(0, 0, 2, 1);  // opaque blue under the first two pixels
  surface.SetColor(255, 0, 0);
  surface.SetAlpha(0.5f);        // 128 of 255
  surface.DrawRect(0, 0, 3, 1);
  EXPECT_EQ(surface.Pixel(0, 0), Argb(255, 128, 0, 127));
  EXPECT_EQ(surface.Pixel(2, 0), Argb(128, 255, 0, 0));  // over clear: colour kept, coverage halved

  // Alpha 0 leaves the pixel exactly as it was.
  surface.SetAlpha(0.0f);
  surface.SetColor(0, 255, 0);
  surface.DrawRect(0, 0, 3, 1);
  EXPECT_EQ(surface.Pixel(0, 0), Argb(255, 128, 0, 127));

  // The green set while alpha was 0 stays current, so full alpha now replaces the pixel with it.
  surface.SetAlpha(1.0f);
  surface.DrawRect(0, 0, 1, 1);
  EXPECT_EQ(surface.Pixel(0, 0), Argb(255, 0, 255, 0));
}

TEST(SoftwareSurfaceTest, AdditiveBlendingAddsAndClamps) {
  // The base is opaque 100, 100, 100. Additive gives 100 + 80 = 180, 100 + 200 = 300 clamped to
  // 255, and 100 + 10 = 110.
  SoftwareSurface surface(2, 1);
  surface.SetColor(100, 100, 100);
  surface.DrawRect(0, 0, 2, 1);
  surface.SetBlend(BlendMode::Additive);
  surface.SetColor(80, 200, 10);
  surface.DrawRect(0, 0, 1, 1);
  EXPECT_EQ(surface.Pixel(0, 0), Argb(255, 180, 255, 110));
  surface.SetAlpha(0.5f);  // the source counts with its alpha: 80 * 128 / 255 = 40
  // At alpha 128 each source channel is first scaled: 80 gives 40, 200 gives 100, 10 gives 5, so
  // the sum is 140, 200, 105.
  surface.DrawRect(1, 0, 1, 1);
  EXPECT_EQ(surface.Pixel(1, 0), Argb(255, 140, 200, 105));
  // Back in Alpha mode at full alpha the last colour overwrites the pixel, so the colour survived
  // the blend-mode changes.
  surface.SetBlend(BlendMode::Alpha);
  surface.SetAlpha(1.0f);
  surface.DrawRect(1, 0, 1, 1);
  EXPECT_EQ(surface.Pixel(1, 0), Argb(255, 80, 200, 10));
}

TEST(SoftwareSurfaceTest, ImagesKeepTheirPixelsUnderWhite) {
  // d is opaque black and still differs from kClear because its alpha is 255.
  const uint32_t a = Argb(255, 1, 2, 3), b = Argb(255, 250, 128, 7), c = Argb(255, 9, 8, 7), d = Argb(255, 0, 0, 0);
  SoftwareSurface surface(4, 4);
  surface.SetColor(255, 255, 255);
  // Under white at full alpha, the 2 by 2 image drawn at (1, 2) covers x 1..2 and y 2..3, with
  // each pixel copied unchanged.
  surface.DrawImage(*MakeImage(2, 2, {a, b, c, d}), 1, 2);
  EXPECT_EQ(PixelsOtherThan(surface.Target(), kClear), RectPoints(1, 2, 2, 2));
  EXPECT_EQ(surface.Pixel(1, 2), a);
  EXPECT_EQ(surface.Pixel(2, 2), b);
  EXPECT_EQ(surface.Pixel(1, 3), c);
  EXPECT_EQ(surface.Pixel(2, 3), d);
}

TEST(SoftwareSurfaceTest, ImagesBlendEachPixelByItsAlpha) {
  // Each image pixel blends by its own alpha over opaque blue: alpha 0 leaves blue, 128 gives 128,
  // 0, 127 as in the rectangle test, and 255 replaces the pixel.
  SoftwareSurface surface(3, 1);
  surface.SetColor(0, 0, 255);
  surface.DrawRect(0, 0, 3, 1);
  surface.SetColor(255, 255, 255);
  surface.DrawImage(*MakeImage(3, 1, {Argb(0, 255, 0, 0), Argb(128, 255, 0, 0), Argb(255, 255, 0, 0)}), 0, 0);
  EXPECT_EQ(surface.Pixel(0, 0), Argb(255, 0, 0, 255));
  EXPECT_EQ(surface.Pixel(1, 0), Argb(255, 128, 0, 127));
  EXPECT_EQ(surface.Pixel(2, 0), kRed);
}

TEST(SoftwareSurfaceTest, CurrentColourAndAlphaTintImages) {
  SoftwareSurface surface(2, 1);
  // The tint multiplies each channel: 200 * 255 / 255 = 200, 100 * 128 / 255 = 50, and 50 * 0 /
  // 255 = 0.
  surface.SetColor(255, 128, 0);
  surface.DrawImage(*MakeImage(1, 1, {Argb(255, 200, 100, 50)}), 0, 0);
  EXPECT_EQ(surface.Pixel(0, 0), Argb(255, 200, 50, 0));
  surface.SetColor(255, 255, 255);
  // White at alpha 0.5 over clear keeps the image colour and halves coverage to 128.
  surface.SetAlpha(0.5f);
  surface.DrawImage(*MakeImage(1, 1, {Argb(255, 200, 100, 50)}), 1, 0);
  EXPECT_EQ(surface.Pixel(1, 0), Argb(128, 200, 100, 50));
}

TEST(SoftwareSurfaceTest, CoverageDrawsTheColourAtItsAlpha) {
  // An Alpha8 mask supplies only coverage, and the current colour is what gets drawn.
  SoftwareSurface surface(3, 1);
  surface.SetColor(0, 0, 255);
  surface.DrawRect(0, 0, 3, 1);
  TPixmap coverage(3, 1, PixelFormat::Alpha8);
  // Only the alpha of the written value matters for the mask: pixel (1, 0) gets 128 and pixel (2,
  // 0) gets 255.
  coverage.WritePixel(1, 0, Argb(128, 255, 255, 255));
  coverage.WritePixel(2, 0, Argb(255, 255, 255, 255));
  surface.SetColor(255, 0, 0);
  surface.SetOrigin(0, 0);
  surface.DrawCoverage(coverage, 0, 0);
  // Pixel 0 of the mask is never written and leaves the blue untouched.
  EXPECT_EQ(surface.Pixel(0, 0), Argb(255, 0, 0, 255));
  EXPECT_EQ(surface.Pixel(1, 0), Argb(255, 128, 0, 127));
  EXPECT_EQ(surface.Pixel(2, 0), kRed);
}

TEST(SoftwareSurfaceTest, ImagesAreClippedAndOffset) {
  // Origin (1, 1) plus position (-2, 0) puts the 3 by 3 image at x -1..1 and y 1..3, which clips
  // to x 0..1 and y 1..2.
  SoftwareSurface surface(3, 3);
  surface.SetOrigin(1, 1);
  surface.DrawImage(*MakeImage(3, 3, {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed}), -2, 0);
  EXPECT_EQ(PixelsOtherThan(surface.Target(), kClear), RectPoints(0, 1, 2, 2));
}

TEST(SoftwareSurfaceTest, ImagesOfOtherFormatsAreReadAsArgb) {
  // A Grey8 pixel is read back as ARGB with equal channels. The surface's default state draws it
  // unchanged.
  TPixmap grey(1, 1, PixelFormat::Grey8);
  grey.WritePixel(0, 0, Argb(255, 90, 90, 90));
  SoftwareSurface surface(1, 1);
  surface.DrawImage(*TImage::FromPixmap(grey), 0, 0);
  EXPECT_EQ(surface.Pixel(0, 0), Argb(255, 90, 90, 90));
}

}  // namespace
}  // namespace tessarin
