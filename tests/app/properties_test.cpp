#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include "app/command_table.h"
#include "app/properties_panel.h"
#include "app_fixture.h"

namespace tessarin {
namespace {

// The sheet "hero" (12 x 8) and "tree" (6 x 10), read from files, with
// "hero" selected: each case edits it through the window.
class PropertiesTest : public AppTest {
 public:
  PropertiesTest() {
    window->Commands().OpenPaths({WritePicture("hero.png", 12, 8), WritePicture("tree.png", 6, 10, 0xFF00A000)});
    hero = Sheet().FindName("hero");
    Select("hero");
  }

  void Select(const std::string& name) {
    window->EntryList().selectionModel()->setCurrentIndex(
        window->EntryRows().index(Sheet().FindIndex(Sheet().FindName(name))), QItemSelectionModel::ClearAndSelect);
  }
  TPropertiesPanel& Panel() { return window->PropertiesPanel(); }
  TDocument& Document() { return window->Document(); }
  // The line edit the entry list opened over a row; null when none is open.
  QLineEdit* ListEditor() {
    for (auto* editor : window->EntryList().findChildren<QLineEdit*>()) {
      if (editor->isVisible()) return editor;
    }
    return nullptr;
  }
  // Gives the open editor of the list's row the text and takes it as the list does when editing ends.
  void Commit(QLineEdit& editor, int row, const QString& text) {
    EXPECT_EQ(editor.text(), window->EntryRows().index(row).data(Qt::EditRole).toString());
    editor.setText(text);
    window->EntryList().itemDelegate()->setModelData(&editor, &window->EntryRows(), window->EntryRows().index(row));
  }
  static void TypeOver(QWidget& field, const QString& text) {
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, Qt::Key_Return);
  }
  // Where a texture point lies on the canvas at the present zoom.
  QPoint OnCanvas(double x, double y) {
    const double zoom = Area().View().Zoom();
    return QPoint(static_cast<int>(x * zoom), static_cast<int>(y * zoom));
  }
  void Drag(const std::vector<QPoint>& path) {
    SendMouse(Canvas(), QEvent::MouseButtonPress, path.front(), Qt::LeftButton);
    for (size_t i = 1; i < path.size(); ++i) SendMouse(Canvas(), QEvent::MouseMove, path[i], Qt::NoButton);
    SendMouse(Canvas(), QEvent::MouseButtonRelease, path.back(), Qt::LeftButton);
  }
  // Undoes the last step and redoes it, checking what each leaves.
  template <typename Check>
  void UndoAndRedo(const std::string& step, Check before, Check after) {
    EXPECT_EQ(Document().UndoName(), step);
    Document().Undo();
    before();
    Document().Redo();
    after();
  }

  RectPtr hero;
};

TEST_F(PropertiesTest, RenamingInTheListIsOneStepAndRefusesAnEmptyName) {
  ASSERT_EQ(Panel().NameField().text(), "hero");
  window->Action("EDIT_RENAME").trigger();
  QLineEdit* editor = ListEditor();
  ASSERT_NE(editor, nullptr);
  Commit(*editor, 0, "knight");
  EXPECT_EQ(hero->name, "knight");
  EXPECT_EQ(Rows(window->EntryRows()), "knight tree");
  EXPECT_EQ(Panel().NameField().text(), "knight");
  UndoAndRedo<std::function<void()>>(
      "Rename", [&] { EXPECT_EQ(Rows(window->EntryRows()), "hero tree"); },
      [&] { EXPECT_EQ(Sheet().FindName("knight"), hero); });

  // An empty name is refused and the entry keeps its own.
  Select("tree");
  window->Action("EDIT_RENAME").trigger();
  editor = ListEditor();
  ASSERT_NE(editor, nullptr);
  Commit(*editor, 1, "");
  EXPECT_EQ(notices.messages, (Messages{{"An entry's name cannot be empty.", false}}));
  EXPECT_EQ(Rows(window->EntryRows()), "knight tree");
  EXPECT_EQ(Document().UndoName(), "Rename");
  EXPECT_FALSE(Document().CanRedo());
}

TEST_F(PropertiesTest, RenamingInThePanelKeepsNamesUniqueAndRefusesAnEmptyOne) {
  const struct {
    const char* typed;
    const char* shown;
    bool step;
  } cases[] = {{"rock", "rock", true}, {"tree", "tree_2", true}, {"", "tree_2", false}, {"tree_2", "tree_2", false}};
  for (const auto& c : cases) {
    const size_t steps = Document().DoneSteps();
    TypeOver(Panel().NameField(), c.typed);
    EXPECT_EQ(Panel().NameField().text(), c.shown) << c.typed;
    EXPECT_EQ(hero->name, c.shown);
    EXPECT_EQ(Document().DoneSteps(), steps + (c.step ? 1 : 0)) << c.typed;
  }
  EXPECT_EQ(notices.messages, (Messages{{"An entry's name cannot be empty.", false}}));
  Document().Undo();
  EXPECT_EQ(Panel().NameField().text(), "rock");
  EXPECT_EQ(Rows(window->EntryRows()), "rock tree");
}

TEST_F(PropertiesTest, TypedPivotAndBordersAreStepsThatThePanelShowsUndoneAndRedone) {
  EXPECT_FALSE(Panel().PivotX().isEnabled());
  Panel().PivotBox().click();
  ASSERT_EQ(hero->pivot, (TPivot{0.5, 0.5}));
  TypeOver(Panel().PivotX(), "0.25");
  EXPECT_EQ(hero->pivot, (TPivot{0.25, 0.5}));
  UndoAndRedo<std::function<void()>>(
      "Set Pivot", [&] { EXPECT_EQ(Panel().PivotX().value(), 0.5); }, [&] { EXPECT_EQ(Panel().PivotX().value(), 0.25); });
  Document().Undo();
  Document().Undo();
  EXPECT_FALSE(hero->pivot.has_value());
  EXPECT_FALSE(Panel().PivotBox().isChecked());

  Panel().BordersBox().click();
  TypeOver(Panel().Border(0), "3");
  TypeOver(Panel().Border(3), "2");
  EXPECT_EQ(hero->nineSlice, (TNineSlice{{3, 0, 0, 2}, {}}));
  // A border reaches no further than the one opposite.
  EXPECT_EQ(Panel().Border(2).maximum(), 12 - 3);
  EXPECT_EQ(Panel().Border(1).maximum(), 8 - 2);
  UndoAndRedo<std::function<void()>>(
      "Set Borders", [&] { EXPECT_EQ(Panel().Border(3).value(), 0); }, [&] { EXPECT_EQ(Panel().Border(3).value(), 2); });

  // With two entries selected there is no one entry to show.
  window->EntryList().selectAll();
  EXPECT_FALSE(Panel().widget()->isEnabled());
  EXPECT_TRUE(Panel().NameField().text().isEmpty());
}

TEST_F(PropertiesTest, DraggingThePivotOnTheCanvasIsOneStepAtAnyZoom) {
  Area().SetZoom(2.0, Area().PanelCentre());
  ASSERT_TRUE(Document().SetPivot(hero, TPivot{0.5, 0.5}));
  const double x = hero->x, y = hero->y;
  // The marker's middle is drawn where the pivot lies.
  EXPECT_EQ(Shown().pixel(OnCanvas(x + 6, y + 4)), Rgb(255, 40, 40));
  const size_t steps = Document().DoneSteps();
  SendMouse(Canvas(), QEvent::MouseButtonPress, OnCanvas(x + 6, y + 4) + QPoint(3, -2), Qt::LeftButton);
  SendMouse(Canvas(), QEvent::MouseMove, OnCanvas(x + 5, y + 6), Qt::NoButton);
  // While the drag goes on the canvas follows it, and the document waits for its end.
  EXPECT_EQ(Shown().pixel(OnCanvas(x + 5, y + 6)), Rgb(255, 40, 40));
  EXPECT_EQ(hero->pivot, (TPivot{0.5, 0.5}));
  SendMouse(Canvas(), QEvent::MouseMove, OnCanvas(x + 3, y + 8), Qt::NoButton);
  SendMouse(Canvas(), QEvent::MouseButtonRelease, OnCanvas(x + 3, y + 8), Qt::LeftButton);
  EXPECT_EQ(hero->pivot, (TPivot{0.25, 1.0}));
  EXPECT_EQ(Document().DoneSteps(), steps + 1);
  EXPECT_EQ(Panel().PivotY().value(), 1.0);
  EXPECT_EQ(Sheet().FindSelected(), hero);
  UndoAndRedo<std::function<void()>>(
      "Set Pivot",
      [&] {
        EXPECT_EQ(hero->pivot, (TPivot{0.5, 0.5}));
        EXPECT_EQ(Shown().pixel(OnCanvas(x + 6, y + 4)), Rgb(255, 40, 40));
      },
      [&] { EXPECT_EQ(Panel().PivotX().value(), 0.25); });
}

TEST_F(PropertiesTest, DraggingABorderGuideIsOneStepAndAMissIsAnOrdinaryClick) {
  ASSERT_TRUE(Document().SetNineSlice(hero, TNineSlice{{2, 2, 2, 2}, {}}));
  const double x = hero->x, y = hero->y;
  Drag({OnCanvas(x + 2, y + 4), OnCanvas(x + 4, y + 4), OnCanvas(x + 5, y + 5)});
  EXPECT_EQ(hero->nineSlice, (TNineSlice{{5, 2, 2, 2}, {}}));
  EXPECT_EQ(Panel().Border(0).value(), 5);
  UndoAndRedo<std::function<void()>>(
      "Set Borders", [&] { EXPECT_EQ(hero->nineSlice->borders.left, 2); },
      [&] { EXPECT_EQ(hero->nineSlice->borders.left, 5); });

  // A press away from the marks selects what lies under it, as ever.
  const RectPtr tree = Sheet().FindName("tree");
  const size_t steps = Document().DoneSteps();
  Drag({OnCanvas(tree->x + 3, tree->y + 5), OnCanvas(tree->x + 1, tree->y + 1)});
  EXPECT_EQ(Sheet().FindSelected(), tree);
  EXPECT_EQ(Document().DoneSteps(), steps);
  EXPECT_EQ(Panel().NameField().text(), "tree");
}

}  // namespace
}  // namespace tessarin
