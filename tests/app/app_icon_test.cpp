#include "app/app_icon.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tessarin {
namespace {

// Every hicolor size the build paints is compiled in as itself, not scaled
// from another: a drawn sheet with a transparent corner and an opaque middle.
TEST(ApplicationIcon, HoldsEachPaintedSize) {
  const QIcon icon = ApplicationIcon();
  for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(side);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side)));
    const QImage image = icon.pixmap(side, side).toImage();
    ASSERT_EQ(image.size(), QSize(side, side));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255);
  }
  EXPECT_EQ(icon.availableSizes().size(), 8);
}

}  // namespace
}  // namespace tessarin
