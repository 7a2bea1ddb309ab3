/*
 * Drives the Effects window through the main window: each effect builds its own spinners, swatches
 * and choice boxes with captions inside the settings box, spinners filter, clamp and step typed
 * values, a track bar follows its spinner, Apply runs on the selection and a root's frames, and
 * the chosen panel outlives closing the window. Panels come from the command table's current
 * effect after a combo choice, so tests hold references to panels that later choices may replace.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/color_panel.h"
#include "app/command_table.h"
#include "app/effect_panel.h"
#include "app/effects_window.h"
#include "app/spinner.h"
#include "app_fixture.h"
#include "effects/multiplier_filter.h"
#include "effects/outline_filter.h"
#include "effects/size_filter.h"

namespace tessarin {
namespace {

class EffectsWindowTest : public AppTest {
 protected:
  TEffectsWindow& Effects() { return window->EffectsWindow(); }
  // Picking in the combo replaces the current panel unless the same effect is chosen again, so the
  // reference is valid until another effect is chosen.
  TEffectPanel& Choose(const QString& name) {
    ChooseEffect(name);
    return *window->Commands().CurrentEffect();
  }
  // Selects the entry's row alone in the entry list, which is what Apply and Delete act on.
  void Select(const RectPtr& entry) {
    window->EntryList().selectionModel()->select(window->EntryRows().index(Sheet().FindIndex(entry)),
                                                 QItemSelectionModel::ClearAndSelect);
  }
  // Selecting all first makes the typed text replace the field's text instead of adding to it.
  static void Type(QLineEdit& field, const QString& text) {
    field.selectAll();
    QTest::keyClicks(&field, text);
  }
};

TEST_F(EffectsWindowTest, ChoosingAnEffectBuildsItsControlsAndShowsItsDescription) {
  // For each effect, its class name, its description text, how many controls of each kind its
  // panel has, and the captions of its labels in order.
  const struct {
    const char* name;
    const char* description;
    size_t spinners, swatches, choices;
    QStringList captions;
  } effects[] = {
      {"TGradientFilter", "Define and apply color gradient.", 0, 2, 0, {"Top colour", "Bottom colour"}},
      {"TSizeFilter", "Resize image adding TWICE the value below to each edge.", 1, 0, 0, {"Pixels per edge"}},
      {"TMultiplierFilter", "Each pixel is multiplied by the value below.", 1, 0, 0, {"Factor"}},
      {"TBoldFilter", "Increases the volume of the graphic.", 0, 0, 0, {}},
      {"TOutlineFilter", "Applies and outline using the color below.", 2, 1, 0,
       {"Colour", "Edge opacity", "Corner opacity"}},
      {"TConvolutionFilter", "Use the dropdrop to pick an Convolution Filter.", 0, 0, 1, {"Kernel"}},
  };
  QWidget& box = Effects().SettingsBox();
  // Opening the window gives the box its real geometry before any placement is checked.
  window->EffectsButton().click();  // laid out as the user sees it
  for (const auto& effect : effects) {
    TEffectPanel& panel = Choose(effect.name);
    EXPECT_EQ(panel.Effect().ToString(), effect.name);
    EXPECT_EQ(Effects().Description().text(), effect.description);
    EXPECT_EQ(panel.Spinners().size(), effect.spinners) << effect.name;
    EXPECT_EQ(panel.Swatches().size(), effect.swatches) << effect.name;
    EXPECT_EQ(panel.Choices().size(), effect.choices) << effect.name;
    // Apply and every control lie wholly inside the box; each control has its caption.
    const QRect inside = box.contentsRect();
    // Lets the layout settle so the geometry read below is current.
    QApplication::processEvents();
    // A control's rectangle in the box's own coordinates, so it can be compared with the box's
    // contents rectangle.
    auto placed = [&box](const QWidget& control) { return QRect(control.mapTo(&box, QPoint(0, 0)), control.size()); };
    EXPECT_TRUE(inside.contains(placed(panel.ApplyButton()))) << effect.name;
    QStringList captions;
    // Only labels are captions; their order in findChildren must match the table's order.
    for (QLabel* label : box.findChildren<QLabel*>()) {
      EXPECT_TRUE(inside.contains(placed(*label))) << label->text().toStdString();
      captions << label->text();
    }
    EXPECT_EQ(captions, effect.captions) << effect.name;
    // The old effect's controls are gone: only this effect's and its Apply remain in the box.
    EXPECT_EQ(box.findChildren<QPushButton*>().size(), 1);
  }
  TEffectPanel& outline = Choose("TOutlineFilter");
  EXPECT_EQ(outline.Spinners()[1]->size(), QSize(65, 20));
  // The outline panel's first spinner shows its value as PrettyFloat prints it, with trailing
  // zeros stripped.
  EXPECT_EQ(outline.Spinners()[0]->TextField().text(), "0.25");
  TEffectPanel& convolution = Choose("TConvolutionFilter");
  // No kernel is chosen yet, so the box shows its placeholder.
  EXPECT_EQ(convolution.Choices()[0]->currentIndex(), -1);
  EXPECT_EQ(convolution.Choices()[0]->placeholderText(), "Blur");
}

TEST_F(EffectsWindowTest, SpinnerValuesAreTypedSteppedAndClamped) {
  TEffectPanel& panel = Choose("TMultiplierFilter");
  TSpinner& spinner = *panel.Spinners()[0];
  EXPECT_EQ(spinner.StepperPosition(), 96);
  Type(spinner.TextField(), "1.23456");
  QTest::keyClick(&spinner.TextField(), Qt::Key_Return);
  // Five decimals fit within PrettyFloat's six, so the typed value and its text come back
  // unchanged.
  EXPECT_EQ(spinner.Value(), 1.23456);
  EXPECT_EQ(spinner.TextField().text(), "1.23456");
  Type(spinner.TextField(), "3x-");  // letters never reach the field; 3 is clamped to 2
  // The minus sign passes the filter, so "3-" stays in the field.
  EXPECT_EQ(spinner.TextField().text(), "3-");
  spinner.Commit();
  // The leading 3 is read, held to the bound and reformatted as a whole number without decimals.
  EXPECT_EQ(spinner.TextField().text(), "2");
  QTest::mouseClick(&spinner.DownArrow(), Qt::LeftButton);
  // One click on the down arrow goes a single step below the bound, to 1.99, with the stepper at
  // 199.
  EXPECT_EQ(spinner.TextField().text(), "1.99");
  EXPECT_EQ(spinner.StepperPosition(), 199);

  // A value still being typed is taken when Apply is pressed.
  Type(spinner.TextField(), "0.5");
  // Apply commits the typed text before it sets the effect, without Return or Commit.
  panel.ApplyButton().click();
  EXPECT_FLOAT_EQ(static_cast<TMultiplierFilter&>(panel.Effect()).multiplier, 0.5f);

  // The size spinner takes whole numbers only into its setting.
  TEffectPanel& size = Choose("TSizeFilter");
  Type(size.Spinners()[0]->TextField(), "-2.5");
  size.SetFromGUI();
  // -2.5 becomes -2 in the setting; 150 is then held to 99.
  EXPECT_EQ(static_cast<TSizeFilter&>(size.Effect()).multiplier, -2);
  Type(size.Spinners()[0]->TextField(), "150");
  size.SetFromGUI();
  EXPECT_EQ(static_cast<TSizeFilter&>(size.Effect()).multiplier, 99);
}

TEST_F(EffectsWindowTest, ATrackBarMovesTheValueByItsSteps) {
  // The last argument gives this spinner a track bar, which the next check requires.
  TSpinner spinner(*window, QRect(0, 0, 120, 30), true);
  spinner.SetSpinnerRange(0, 1);
  spinner.SetSpinnerPrecision(0.25);
  ASSERT_NE(spinner.TrackBar(), nullptr);
  // The range 0..1 in steps of 0.25 makes four steps, so the bar runs 0..4.
  EXPECT_EQ(spinner.TrackBar()->maximum(), 4);
  QString reported;
  QObject::connect(&spinner, &TSpinner::ValueChanged, [&](const QString& text) { reported = text; });
  spinner.TrackBar()->setValue(3);
  // Position 3 gives 0 + 3 × 0.25 = 0.75, reported through ValueChanged.
  EXPECT_EQ(reported, "0.75");
  spinner.SetSpinnerValue(0.5);
  // Setting 0.5 moves the bar to 0.5 / 0.25 = 2.
  EXPECT_EQ(spinner.TrackBar()->value(), 2);
}

TEST_F(EffectsWindowTest, ApplyRunsOnTheSelectionAndOnAllFramesOfARoot) {
  TEffectPanel& panel = Choose("TSizeFilter");
  panel.ApplyButton().click();
  // With nothing selected, Apply only gives a notice.
  EXPECT_EQ(notices.messages, (Messages{{"No rect select.", false}}));
  // An entry at -10, -10 that Apply does not take gives a second notice.
  RectPtr gap = Sheet().Create("gap", 4, 4, -10, -10);
  window->RefreshSheet(1);
  Select(gap);
  panel.ApplyButton().click();
  EXPECT_EQ(notices.messages.size(), 2u);

  RectPtr root = AddPicture("root", 10, 8), frame = AddPicture("frame", 6, 6);
  TSheet::LinkFrame(root, frame);
  window->RefreshSheet(1);
  Select(root);
  panel.ApplyButton().click();  // multiplier 1: two pixels more on every edge
  // 10 + 2 × 2 = 14 wide and 8 + 2 × 2 = 12 high; the 6 × 6 frame grows to 10 × 10 as well.
  EXPECT_EQ(root->w, 14);
  EXPECT_EQ(root->h, 12);
  EXPECT_EQ(frame->w, 10);
  // Root and frame each get an undo step of their own, so each can be taken back alone.
  EXPECT_EQ(root->undo.size(), 1u);
  EXPECT_EQ(frame->undo.size(), 1u);
  EXPECT_EQ(root->packed, 1);
  EXPECT_TRUE(window->Document().IsModified());

  // Undo from the pop-up menu gives the root its picture and size back, and only the root.
  MoveOnCanvas(root->x + 1, root->y + 1);
  // Moving first puts the pointer over the root, so the right-click opens the pop-up menu for it.
  PressOnCanvas(root->x + 1, root->y + 1, Qt::RightButton);
  // Hiding the menu keeps its event loop from blocking the test; the action is triggered directly
  // instead.
  window->PopupMenu().hide();
  window->Action("POP_UNDO").trigger();
  EXPECT_EQ(root->w, 10);
  EXPECT_EQ(root->undo.size(), 0u);
  EXPECT_EQ(frame->w, 10);
}

TEST_F(EffectsWindowTest, TheEffectAndItsValuesSurviveHidingTheWindow) {
  window->EffectsButton().click();
  TEffectPanel& panel = Choose("TOutlineFilter");
  // The scripted answer is what the swatch's colour request returns.
  requesters.colors.push_back(RequestedColor{10, 20, 30});
  QTest::mouseClick(panel.Swatches()[0], Qt::LeftButton);
  Type(panel.Spinners()[0]->TextField(), "0.5");
  // Committing stores 0.5 in the spinner before the window closes.
  panel.Spinners()[0]->Commit();
  Effects().close();
  window->EffectsButton().click();
  EXPECT_TRUE(Effects().isVisible());
  // Reopening shows the same panel object, not a rebuilt one.
  EXPECT_EQ(window->Commands().CurrentEffect(), &panel);
  EXPECT_EQ(panel.Spinners()[0]->TextField().text(), "0.5");
  panel.SetFromGUI();
  const auto& outline = static_cast<TOutlineFilter&>(panel.Effect());
  // The swatch's red and blue parts reach the effect as floats.
  EXPECT_EQ(outline.rcolor, 10.0f);
  EXPECT_EQ(outline.bcolor, 30.0f);
  EXPECT_FLOAT_EQ(outline.outlinea, 0.5f);
  // Choosing the item already chosen keeps the live effect.
  ChooseEffect("TOutlineFilter");
  EXPECT_EQ(window->Commands().CurrentEffect(), &panel);
}

}  // namespace
}  // namespace tessarin
