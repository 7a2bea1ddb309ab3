/*
 * Checks the Edit menu's Detect Sets command, which links entries whose names differ only in a
 * trailing number into a root and its frames as one undoable step, and the notice it gives when no
 * such names exist. A last test fills in the Export Settings dialog through a modal hook and reads
 * back the trim options it stores.
 */
#include <QMenu>
#include <QSpinBox>
#include <algorithm>
#include <tuple>

#include "app/export_settings_dialog.h"
#include "app_fixture.h"

namespace tessarin {
namespace {

class DetectSetsTest : public AppTest {
 protected:
  // Each entry that is in a set, as "name<root" for a frame and "name(frames)" for a root.
  std::string Links() {
    std::string text;
    // Walks rectList in sheet order: aList holds a root's frames and Parent() a frame's root, so
    // an entry with neither is skipped.
    for (const auto& entry : Sheet().rectList) {
      std::string frames;
      for (const auto& frame : entry->aList) frames += (frames.empty() ? "" : ",") + frame->name;
      const RectPtr root = entry->Parent();
      if (frames.empty() && !root) continue;
      // Example: run_1 with frames run_2 and run_10 gives "run_1(run_2,run_10)".
      text += (text.empty() ? "" : " ") + entry->name + (root ? "<" + root->name : "(" + frames + ")");
    }
    return text;
  }
  // Runs the posted events so the command has taken effect before the next check.
  void Trigger(const char* id) {
    window->Action(id).trigger();
    QApplication::processEvents();
  }
};

TEST_F(DetectSetsTest, TheEditMenuCommandIsOneStepThatUndoAndRedoTakeBackAndMakeAgain) {
  QAction& detect = window->Action("EDIT_DETECTSETS");
  const auto menus = detect.associatedObjects();
  EXPECT_TRUE(std::any_of(menus.begin(), menus.end(), [](QObject* object) {
    auto* menu = qobject_cast<QMenu*>(object);
    return menu && menu->title() == "&Edit";
  }));
  // Both the underscore and the hyphen come before a number here; hero has no partner.
  for (const char* name : {"run_2", "hero", "run_10", "run_1", "jump-0", "jump-1"}) AddPicture(name, 4, 4);
  window->RefreshSheet(1);
  ASSERT_TRUE(detect.isEnabled());
  Trigger("EDIT_DETECTSETS");
  // run_1 becomes the root of run_2 and run_10, though it was added after them, and jump-0 the
  // root of jump-1; hero stays out.
  const std::string detected = "run_2<run_1 run_10<run_1 run_1(run_2,run_10) jump-0(jump-1) jump-1<jump-0";
  EXPECT_EQ(Links(), detected);
  EXPECT_EQ(window->Document().UndoName(), "Detect Sets");
  EXPECT_TRUE(window->Document().IsModified());
  // A single Undo removes every link and clears the modified mark.
  Trigger("EDIT_UNDO");
  EXPECT_EQ(Links(), "");
  EXPECT_FALSE(window->Document().IsModified());
  Trigger("EDIT_REDO");
  EXPECT_EQ(Links(), detected);
  EXPECT_EQ(notices.messages, Messages{});
}

TEST_F(DetectSetsTest, WithNothingToDetectItSaysSoAndRecordsNoStep) {
  EXPECT_FALSE(window->Action("EDIT_DETECTSETS").isEnabled());  // no entries
  // walk_1 and walk-2 also differ in their separator, so they make no set.
  for (const char* name : {"walk_1", "hero", "walk-2"}) AddPicture(name, 4, 4);
  window->RefreshSheet(1);
  Trigger("EDIT_DETECTSETS");
  EXPECT_EQ(notices.messages,
            (Messages{{"No sets found: no two entries outside a set have names that differ only in a trailing number.",
                       false}}));
  EXPECT_FALSE(window->Document().CanUndo());
}

TEST_F(DetectSetsTest, ExportSettingsOfferTheTrimModeThresholdAndMarginWithTrimming) {
  // Queues the change to run inside the dialog once it shows, then opens it; accepting stores the
  // settings.
  const auto edit = [this](std::function<void(TExportSettingsDialog&)> change) {
    OnNextModal([change](QWidget& modal) {
      change(static_cast<TExportSettingsDialog&>(modal));
      static_cast<QDialog&>(modal).accept();
    });
    Trigger("MENU_EXPORTSETTINGS");
  };
  edit([](TExportSettingsDialog& dialog) {
    // Mode, threshold and margin stay disabled until Trim is checked.
    EXPECT_FALSE(dialog.TrimModeBox().isEnabled());
    dialog.TrimBox().setChecked(true);
    EXPECT_TRUE(dialog.TrimModeBox().isEnabled() && dialog.AlphaThresholdBox().isEnabled() &&
                dialog.TrimMarginBox().isEnabled());
    dialog.TrimModeBox().setCurrentText("set");
    dialog.AlphaThresholdBox().setValue(300);  // held to the largest threshold
    dialog.TrimMarginBox().setValue(2);
  });
  const TAtlasOptions atlas = window->Document().ExportSettings().atlas;
  // Tying the four stored fields checks them in one comparison.
  EXPECT_EQ(std::tie(atlas.trim, atlas.trimMode, atlas.alphaThreshold, atlas.trimMargin),
            std::make_tuple(true, TTrimMode::Set, 254, 2));
  edit([](TExportSettingsDialog& dialog) {  // the dialog shows what the settings hold
    EXPECT_EQ(dialog.TrimModeBox().currentText(), "set");
    EXPECT_EQ(dialog.AlphaThresholdBox().value(), 254);
    EXPECT_EQ(dialog.TrimMarginBox().value(), 2);
  });
}

}  // namespace
}  // namespace tessarin
