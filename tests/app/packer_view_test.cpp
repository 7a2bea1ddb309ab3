#include <QLabel>
#include <fstream>

#include "app/export_settings_dialog.h"
#include "app_fixture.h"
#include "files/export.h"
#include "platform/software_surface.h"

namespace tessarin {
namespace {

// The packer, heuristic, rotation and size rule of Export Settings, and the
// view showing what Export lays out with them.
class PackerViewTest : public AppTest {
 protected:
  void EditExportSettings(std::function<void(TExportSettingsDialog&)> change) {
    OnNextModal([change](QWidget& modal) {
      auto& dialog = static_cast<TExportSettingsDialog&>(modal);
      change(dialog);
      dialog.accept();
    });
    window->Action("MENU_EXPORTSETTINGS").trigger();
    QApplication::processEvents();
  }
  void SetFormat(const std::string& format, const std::string& output = "out.png") {
    TExportSettings settings = window->Document().ExportSettings();
    settings.output = dir.File(output), settings.format = format;
    window->Document().SetExportSettings("Output", settings);
  }
  // A w x h picture whose every pixel differs, inside clear margins of 1 (left),
  // 3 (top), none (right) and 2 pixels (bottom), so that trimming cuts a different
  // amount from each side.
  RectPtr AddFramedPicture(const std::string& name, int w, int h) {
    TPixmap pixmap(w + 1, h + 5, PixelFormat::RGBA8888);
    pixmap.ClearPixels(0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixmap.WritePixel(x + 1, y + 3, Argb(255, x * 5, y * 5, 100));
    }
    return Sheet().CreateFromImage(TImage::FromPixmap(pixmap), name, 0);
  }
};

// Inside a 40 x 16 page, an 8 x 40 picture fits beside a 40 x 8 one only
// turned: the view then shows each picture where Export's texture has it, turned alike.
TEST_F(PackerViewTest, MaxRectsWithRotationShowsEachPictureWhereExportPutsIt) {
  AddFramedPicture("wide", 40, 8);
  const RectPtr tall = AddFramedPicture("tall", 8, 40);
  window->Document().SetTexture("Size", {46, 22, 0});
  SetFormat("libgdx");  // whose readers turn pictures clockwise, as the view shows them
  // Trimmed, each whole picture starts before its place; the border keeps that on the page.
  EditExportSettings([](TExportSettingsDialog& dialog) {
    dialog.TrimBox().setChecked(true);
    dialog.BorderBox().setValue(3);
  });
  EXPECT_EQ(tall->packed, 0);  // first fit keeps it upright, and upright it does not fit
  EditExportSettings([](TExportSettingsDialog& dialog) {
    dialog.PackerBox().setCurrentText("maxrects");
    dialog.RotateBox().setChecked(true);
  });
  const TAtlasOptions atlas = window->Document().ExportSettings().atlas;
  ASSERT_EQ(atlas.packer, TPacker::MaxRects);
  ASSERT_TRUE(atlas.rotate);
  const std::optional<TAtlasLayout> exported = ExportLayout(Sheet(), atlas);
  ASSERT_TRUE(exported.has_value());
  ASSERT_TRUE(tall->packed && tall->turned);

  SoftwareSurface texture(46, 22), view(46, 22);
  for (const TPagePicture& picture : exported->pages.at(0).pictures) {
    texture.DrawImage(TImage(picture.pixels), picture.x, picture.y);
  }
  Sheet().DrawAll(view);
  for (const auto& entry : Sheet().rectList) {
    const TPlacedFrame* frame = exported->Find(*entry);
    ASSERT_NE(frame, nullptr) << entry->name;
    EXPECT_EQ(entry->turned, frame->turned) << entry->name;
    for (int y = frame->y; y < frame->y + frame->CoveredH(); ++y) {
      for (int x = frame->x; x < frame->x + frame->CoveredW(); ++x) {
        ASSERT_EQ(view.Pixel(x, y), texture.Pixel(x, y)) << entry->name << " at " << x << "," << y;
      }
    }
  }

  // A click finds the turned picture by the area it covers on the page.
  const TPlacedFrame& turned = *exported->Find(*tall);
  PressOnCanvas(turned.x + turned.CoveredW() - 2, turned.y + 4, Qt::LeftButton);
  EXPECT_EQ(tall->selected, 1);

  window->Document().Undo();
  EXPECT_EQ(window->Document().ExportSettings().atlas.packer, TPacker::FirstFit);
  EXPECT_FALSE(window->Document().ExportSettings().atlas.rotate);
  EXPECT_EQ(tall->packed, 0);
}

TEST_F(PackerViewTest, DialogShowsAndKeepsThePackerChoices) {
  TExportSettings settings = window->Document().ExportSettings();
  settings.atlas.packer = TPacker::MaxRects;
  settings.atlas.heuristic = THeuristic::ContactPoint;
  settings.atlas.rotate = true;
  settings.atlas.autoSize = true;
  settings.atlas.sizeRule = TSizeRule::MultipleOf4;
  window->Document().SetExportSettings("Set", settings);
  EditExportSettings([](TExportSettingsDialog& dialog) {
    EXPECT_EQ(dialog.PackerBox().currentText(), "maxrects");
    EXPECT_EQ(dialog.HeuristicBox().currentText(), "contact-point");
    EXPECT_TRUE(dialog.HeuristicBox().isEnabled());
    EXPECT_TRUE(dialog.RotateBox().isChecked());
    EXPECT_EQ(dialog.SizeRuleBox().currentText(), "mult4");
    EXPECT_TRUE(dialog.SizeRuleBox().isEnabled());
  });
  EXPECT_EQ(window->Document().ExportSettings(), settings);
  EXPECT_EQ(window->Document().UndoName(), "Set");  // unchanged, so no step

  // Back to first fit: heuristic and rotation are no choice there.
  EditExportSettings([](TExportSettingsDialog& dialog) {
    dialog.PackerBox().setCurrentText("first-fit");
    EXPECT_FALSE(dialog.HeuristicBox().isEnabled());
    EXPECT_FALSE(dialog.RotateBox().isEnabled());
    dialog.SizeRuleBox().setCurrentText("any");
  });
  const TAtlasOptions atlas = window->Document().ExportSettings().atlas;
  EXPECT_EQ(atlas.packer, TPacker::FirstFit);
  EXPECT_FALSE(atlas.rotate);
  EXPECT_EQ(atlas.sizeRule, TSizeRule::Any);
}

// A format that cannot say a picture is turned offers no rotation, and says why.
TEST_F(PackerViewTest, RotationIsRefusedWhereTheFormatCannotSayIt) {
  const struct {
    const char* format;
    const char* refusal;  // empty: rotation offered
  } cases[] = {
      {"cocos",
       "The cocos format cannot say which pictures lie turned; use --rotate with json-hash, json-array, sparrow, libgdx, phaser3 or cocos2d-plist."},
      {"bmfont",
       "The bmfont format cannot say which pictures lie turned; use --rotate with json-hash, json-array, sparrow, libgdx, phaser3 or cocos2d-plist."},
      {"sparrow", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    SetFormat(c.format);
    const bool refused = *c.refusal != 0;
    EditExportSettings([&c, refused](TExportSettingsDialog& dialog) {
      dialog.PackerBox().setCurrentText("maxrects");
      EXPECT_EQ(dialog.RotateBox().isEnabled(), !refused);
      EXPECT_EQ(dialog.RotateRefusal().isVisibleTo(&dialog), refused);
      EXPECT_EQ(dialog.RotateRefusal().text(), c.refusal);
      dialog.RotateBox().setChecked(true);
    });
    EXPECT_EQ(window->Document().ExportSettings().atlas.rotate, !refused);
  }
}

// The quality set in the dialog reaches the WebP encoder: a lossy "VP8 " chunk
// with a quality, a lossless "VP8L" one at the box's lowest value.
TEST_F(PackerViewTest, WebpQualityChosenInTheDialogIsWhatExportWrites) {
  AddFramedPicture("picture", 12, 9);
  SetFormat("json-hash", "out.webp");
  const auto exportedIs = [this](const std::string& chunk) {
    window->Action("MENU_EXPORT").trigger();
    QApplication::processEvents();
    std::ifstream file(dir.File("out.webp"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    return bytes.find(chunk) != std::string::npos;
  };
  EditExportSettings([](TExportSettingsDialog& dialog) {
    EXPECT_EQ(dialog.WebpQualityBox().text(), "Lossless");
    dialog.WebpQualityBox().setValue(80);
  });
  EXPECT_EQ(window->Document().ExportSettings().quality, 80);
  EXPECT_TRUE(exportedIs("VP8 "));
  EditExportSettings([](TExportSettingsDialog& dialog) {
    EXPECT_EQ(dialog.WebpQualityBox().value(), 80);
    dialog.WebpQualityBox().setValue(dialog.WebpQualityBox().minimum());
  });
  EXPECT_EQ(window->Document().ExportSettings().quality, std::nullopt);
  EXPECT_TRUE(exportedIs("VP8L"));
  EXPECT_FALSE(exportedIs("VP8 "));
}

}  // namespace
}  // namespace tessarin
