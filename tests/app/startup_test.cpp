/*
 * Checks the main window as it starts. Pure functions are tested for main and secondary window
 * placement, icon strip slots and help-section extraction. The fixture's window is tested for its
 * geometry, menu tags and shortcuts, toolbar tooltips, layout at minimum size, dialog texts, Help
 * and Effects windows, placement of secondary windows and anchoring on resize. The table-driven
 * tests stream each case's name or key on failure.
 */
#include <QComboBox>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "app/app_menu.h"
#include "app/effects_window.h"
#include "app/command_table.h"
#include "app/help_window.h"
#include "app/icon_strip.h"
#include "app/select_format_dialog.h"
#include "app/window_placement.h"
#include "app_fixture.h"

namespace tessarin {

// Google Test finds this PrintTo beside the type, so a failing placement prints as "x, y, w x h"
// rather than as raw bytes.
void PrintTo(const TWindowPlacement& place, std::ostream* out) {
  *out << place.x << ", " << place.y << ", " << place.width << " x " << place.height;
}

namespace {

TEST(WindowPlacement, FollowsTheDesktopSize) {
  const struct {
    std::optional<TDesktopSize> desktop;
    TWindowPlacement placement;
  } cases[] = {
      {TDesktopSize{1366, 768}, {283, 7, 800, 600}},
      {TDesktopSize{1920, 1080}, {560, 132, 800, 600}},
      {TDesktopSize{1024, 600}, {112, -60, 800, 600}},  // kept above the desktop's top
      {TDesktopSize{640, 480}, {0, -48, 640, 480}},
      {std::nullopt, {0, 0, 640, 480}},
  };
  // The numbers fit x = (W - width) / 2 and y = 0.4 H - height / 2. For 1920 x 1080: (1920 - 800)
  // / 2 = 560 and 432 - 300 = 132. For 1024 x 600: 240 - 300 = -60. On a 640 x 480 desktop the
  // window takes 640 x 480, and with no desktop size it is 640 x 480 at the origin.
  for (const auto& c : cases) EXPECT_EQ(MainWindowPlacement(c.desktop), c.placement);
}

TEST(WindowPlacement, SecondaryWindowsKeepToTheScreenAndOffTheMainWindowsBars) {
  const TWindowPlacement wide{0, 0, 1920, 1080}, laptop{0, 0, 1366, 768}, small{0, 0, 1024, 600};
  // The second number is the y at which the bars end; the cases described as "below the bars" are
  // placed at that y.
  const TMainFrame centred{{283, 7, 800, 600}, 90};  // MainWindowPlacement on the laptop
  const struct {
    const char* name;
    TMainFrame main;
    TWindowPlacement screen;
    int width, height;
    TWindowSide side;
    TWindowPlacement placement;
  } cases[] = {
      {"right of it", {{560, 132, 800, 600}, 215}, wide, 300, 320, TWindowSide::Beside, {1360, 132, 300, 320}},
      {"left of it, the right being short", {{500, 7, 800, 600}, 90}, laptop, 300, 320, TWindowSide::Beside,
       {200, 7, 300, 320}},
      {"beside, down onto the screen", {{112, -60, 800, 600}, 23}, small, 100, 200, TWindowSide::Beside,
       {912, 0, 100, 200}},
      {"slid onto the screen below the bars, hiding least", centred, laptop, 300, 320, TWindowSide::Beside,
       {1066, 90, 300, 320}},
      {"left, slid, hiding less than on the right", {{250, 7, 1000, 600}, 90}, laptop, 300, 320, TWindowSide::Beside,
       {0, 90, 300, 320}},
      {"over its right side below the bars, it filling the screen", {{0, 0, 1024, 600}, 80}, small, 300, 320,
       TWindowSide::Beside, {724, 80, 300, 320}},
      {"a dialog over it, centred below the bars", centred, laptop, 400, 200, TWindowSide::Over, {483, 248, 400, 200}},
      {"a dialog beside, the screen ending below the bars", {{0, 400, 600, 368}, 480}, laptop, 300, 320,
       TWindowSide::Over, {600, 400, 300, 320}},
      {"shrunk below the bars when nothing fits", centred, laptop, 400, 700, TWindowSide::Over, {483, 90, 400, 678}},
      {"narrowed to the screen", centred, laptop, 1500, 300, TWindowSide::Beside, {0, 90, 1366, 300}},
  };
  // Beside cases: the 800-wide window at 560 leaves room on the right, giving x = 1360. At 500 the
  // right has only 66 pixels, so the window goes left, to 500 - 300 = 200. When neither side fits,
  // it slides onto the screen, to 1366 - 300 = 1066 or to 0, whichever hides less. For Over, the
  // window is centred on the main window below the bars: 283 + (800 - 400) / 2 = 483 and 90 + (607
  // - 90 - 200) / 2 = 248. Windows too tall or too wide are cut to 768 - 90 = 678 or to 1366.
  for (const auto& c : cases) {
    EXPECT_EQ(SecondaryWindowPlacement(c.main, c.width, c.height, c.screen, c.side), c.placement) << c.name;
  }
}

TEST(IconStrips, HaveTheirIconsAndSeparatorSlots) {
  const struct {
    const char* name;
    int count;
    std::vector<int> separators;
  } strips[] = {
      {"mainToolbar.png", 7, {3, 5}},  {"listboxToolbar.png", 5, {3}}, {"listboxBottomToolbar.png", 4, {2}},
      {"treeicons2.png", 8, {}},       {"treeicons.png", 2, {}},       {"animListBox.png", 4, {2}},
      {"popmenu.png", 7, {}},
  };
  for (const auto& strip : strips) {
    const TIconStrip icons(strip.name);
    ASSERT_EQ(icons.Count(), strip.count) << strip.name;
    for (int i = 0; i < icons.Count(); ++i) {
      // A slot is expected to be a separator exactly when its index is listed for the strip, for
      // example slots 3 and 5 of mainToolbar.png.
      const bool separator = std::count(strip.separators.begin(), strip.separators.end(), i) > 0;
      EXPECT_EQ(icons.IsSeparator(i), separator) << strip.name << " slot " << i;
    }
  }
}

TEST(HelpWindow, TakesTheSectionUpToTheNextHeadingOfItsLevel) {
  const QString text = "# T\n## A\none\n### A.1\ntwo\n## B\nthree\n";
  const struct {
    const char* heading;
    const char* section;
  } cases[] = {
      {"## A", "## A\none\n### A.1\ntwo\n"},
      {"## B", "## B\nthree\n"},  // the last section runs to the end
      {"### A.1", "### A.1\ntwo\n## B\nthree\n"},
      {"## C", ""},
      {"## ", ""},
  };
  // A section stops only at the next heading of its own level, so "### A.1" runs on through "## B"
  // to the end. A missing heading, or a bare "## ", gives an empty string.
  for (const auto& c : cases) EXPECT_EQ(THelpWindow::Section(text, c.heading), c.section) << c.heading;
}

using StartupTest = AppTest;

TEST_F(StartupTest, WindowOpensWithItsTitleSizeAndEmptyLists) {
  // The same position and size that MainWindowPlacement gives for a 1366 x 768 desktop in the
  // table above.
  EXPECT_EQ(window->pos(), QPoint(283, 7));
  EXPECT_EQ(window->size(), QSize(800, 600));
  EXPECT_EQ(window->minimumSize(), QSize(500, 480));
  EXPECT_EQ(Title(), "Quorrel's Tessarin");
  EXPECT_EQ(window->EntryRows().rowCount(), 0);
  EXPECT_EQ(window->FrameRows().rowCount(), 0);
  EXPECT_EQ(Area().GetTexWidth(), 256);
  EXPECT_EQ(Area().GetTexHeight(), 256);
  EXPECT_EQ(window->WidthCombo().currentText(), "256");
  EXPECT_EQ(window->HeightCombo().currentText(), "256");
  EXPECT_EQ(window->SpacingCombo().currentText(), "1");
  EXPECT_EQ(window->SortCombo().currentText(), "Area");
}

TEST_F(StartupTest, MenusAreTaggedInCreationOrderWithTheirAccelerators) {
  TAppMenu& menu = window->Menu();
  const struct {
    const char* name;
    int tag;
    QKeySequence accelerator;
  } items[] = {
      {"POPUP", 101, {}},
      {"POP_ATTACH", 102, {}},
      {"POP_SPLITATTACH", 106, {}},
      {"POP_REMOVE", 113, {}},
      {"MENU_FILE", 114, {}},
      {"MENU_NEW", 115, QKeySequence("Ctrl+N")},
      {"MENU_OPENPROJECT", 116, QKeySequence("Ctrl+O")},
      {"MENU_SAVEPROJECT", 117, QKeySequence("Ctrl+S")},
      {"MENU_SAVEPROJECTAS", 118, QKeySequence("Ctrl+Shift+S")},
      {"MENU_EXPORT", 120, QKeySequence("F4")},
      {"MENU_EXIT", 124, QKeySequence("Esc")},
      {"MENU_SAVEIMAGEAS", 127, {}},
      {"MENU_HELPTOPICS", 130, {}},
  };
  for (const auto& item : items) {
    // Tags follow the order in which items are created, from 101 for POPUP.
    EXPECT_EQ(menu.GetTag(item.name), item.tag) << item.name;
    // The shortcut and data checks run only for names that have an action; the action's data holds
    // the same tag as the menu.
    if (QAction* action = menu.GetAction(item.name)) {
      EXPECT_EQ(action->shortcut(), item.accelerator) << item.name;
      EXPECT_EQ(action->data().toInt(), item.tag) << item.name;
      EXPECT_EQ(action, &window->Action(item.name)) << item.name;
    }
  }
  QStringList bar;
  for (QAction* action : window->menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&Image", "&Help"}));
  QStringList popup;
  // Separators are listed as "-".
  for (QAction* action : window->PopupMenu().actions()) popup << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(popup, QStringList({"Attach", "Detach", "Detach All", "-", "Split, Auto Attach", "Split", "-", "Duplicate",
                                "Undo", "Reload", "-", "Remove"}));
}

TEST_F(StartupTest, ToolbarsCarryTheirTooltipsAndSeparators) {
  auto tooltips = [](const std::vector<QAction*>& slotActions) {
    QStringList texts;
    // An empty slot stands for a separator and is shown as "-".
    for (QAction* action : slotActions) texts << (action ? action->toolTip() : "-");
    return texts;
  };
  EXPECT_EQ(tooltips(window->MainToolbarSlots()),
            QStringList({"New Project", "Open Project", "Save Project", "-", "Export Project", "-",
                         "Background - Solid/Transparent"}));
  EXPECT_EQ(tooltips(window->ListToolbarSlots()),
            QStringList({"Add Image", "Add Spacer", "Add Font", "-", "Remove Selected"}));
  EXPECT_EQ(tooltips(window->BottomToolbarSlots()),
            QStringList({"Move Selected Rect Up", "Move Selected Rect Down", "-", "Sort Rects"}));
  EXPECT_EQ(tooltips(window->FrameToolbarSlots()),
            QStringList({"Move Frame Up", "Move Frame Down", "-", "Play Animation"}));
  // The buttons that run menu commands are the menu items' own actions.
  const auto& main = window->MainToolbarSlots();
  // Since the button and the menu item share one QAction, they are enabled and triggered together.
  EXPECT_EQ(main[0], window->Menu().GetAction("MENU_NEW"));
  EXPECT_EQ(main[1], window->Menu().GetAction("MENU_OPENPROJECT"));
  EXPECT_EQ(main[2], window->Menu().GetAction("MENU_SAVEPROJECT"));
  EXPECT_EQ(main[4], window->Menu().GetAction("MENU_EXPORT"));
}

TEST_F(StartupTest, AtItsMinimumSizeEveryControlIsInTheWindowOrBehindItsToolbarsExtension) {
  window->resize(window->minimumSize());
  QApplication::processEvents();
  ASSERT_EQ(window->size(), QSize(500, 480));
  auto inWindow = [this](const QWidget& control) {
    // The control's rectangle is taken in window coordinates, so nesting inside layouts does not
    // matter.
    const QRect place(control.mapTo(window.get(), QPoint(0, 0)), control.size());
    // A control counts as in the window only if it is visible, has a non-empty size and lies
    // wholly inside the window's rectangle.
    return control.isVisible() && !place.isEmpty() && window->rect().contains(place);
  };
  // The lists keep room for a few rows.
  for (QListView* list : {&window->EntryList(), &window->FrameList()}) {
    EXPECT_TRUE(inWindow(*list));
    EXPECT_GE(list->viewport()->height(), 48);
  }
  EXPECT_TRUE(inWindow(*Area().View().panel));
  int hidden = 0;
  for (QToolBar* toolbar : window->findChildren<QToolBar*>()) {
    for (QAction* action : toolbar->actions()) {
      QWidget* control = toolbar->widgetForAction(action);
      if (!control || action->isSeparator() || !action->isVisible()) continue;  // the page switch while one page
      if (!inWindow(*control)) {
        ++hidden;
        // What does not fit waits behind the toolbar's extension button.
        auto* extension = toolbar->findChild<QToolButton*>("qt_toolbar_ext_button");
        ASSERT_NE(extension, nullptr);
        EXPECT_TRUE(inWindow(*extension)) << action->text().toStdString();
      }
    }
  }
  EXPECT_LE(hidden, 2);  // at most the spacing and the Effects button
}

TEST_F(StartupTest, DialogsAndCombosShowTheirWholeTexts) {
  TSelectFormatDialog formats(window.get());
  formats.show();
  QApplication::processEvents();
  QListWidget& list = formats.List();
  ASSERT_GT(list.count(), 0);
  for (int row = 0; row < list.count(); ++row) {
    // Each item's rectangle must lie inside the viewport, so no row is clipped or needs scrolling.
    EXPECT_TRUE(list.viewport()->rect().contains(list.visualItemRect(list.item(row)))) << row;
  }
  // The sort combo is as wide as its longest item needs, even in the smallest window.
  window->resize(window->minimumSize());
  QApplication::processEvents();
  QComboBox& sort = window->SortCombo();
  EXPECT_EQ(sort.itemText(1), "Longest Side");
  // A width no smaller than the size hint keeps "Longest Side" from being cut.
  EXPECT_GE(sort.width(), sort.sizeHint().width());
  EXPECT_TRUE(sort.isVisible());
}

TEST_F(StartupTest, HelpTopicsShowsTheActionsAndTheirKeys) {
  window->Action("MENU_HELPTOPICS").trigger();
  THelpWindow& help = window->Commands().HelpWindow();
  EXPECT_TRUE(help.isVisible());
  const QString text = help.Browser().toPlainText();
  // The browser shows only the help section: the start of its text is checked here, and the
  // absence of the next section's phrase is checked below.
  EXPECT_TRUE(text.startsWith("The desktop application")) << text.left(80).toStdString();
  for (const char* shown : {"Ctrl+Shift+Z", "Export", "F4", "Delete removes too", "Escape"}) {
    EXPECT_TRUE(text.contains(shown)) << shown;
  }
  EXPECT_FALSE(text.contains("command-line packer"));  // the next section is not part of it
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(StartupTest, EffectsWindowStartsHiddenAndTheButtonTogglesIt) {
  TEffectsWindow& effects = window->EffectsWindow();
  EXPECT_TRUE(effects.isHidden());
  EXPECT_EQ(effects.windowTitle(), "Effects");
  // The same 300 x 320 size as the Beside cases in the placement table.
  EXPECT_EQ(effects.size(), QSize(300, 320));
  QComboBox& combo = effects.EffectCombo();
  // An index of -1 means no effect is chosen, so the placeholder text is shown.
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(combo.placeholderText(), "Choose Effect");
  QStringList items, classes;
  for (int i = 0; i < combo.count(); ++i) {
    items << combo.itemText(i);
    // ClassName follows the combo's item order, one filter class per item.
    classes << effects.ClassName(i);
  }
  EXPECT_EQ(items, QStringList({"Gradient", "Resize", "Multiply", "Bold", "Outline", "Convolution"}));
  EXPECT_EQ(classes, QStringList({"TGradientFilter", "TSizeFilter", "TMultiplierFilter", "TBoldFilter",
                                  "TOutlineFilter", "TConvolutionFilter"}));
  window->EffectsButton().click();
  EXPECT_TRUE(effects.isVisible());
  // Closing the window hides it, and the button shows it again after that.
  effects.close();
  EXPECT_TRUE(effects.isHidden());
  window->EffectsButton().click();
  EXPECT_TRUE(effects.isVisible());
  window->EffectsButton().click();
  EXPECT_TRUE(effects.isHidden());
}

TEST_F(StartupTest, SecondaryWindowsOpenOnTheScreenClearOfTheMenuBarAndToolbars) {
  const QRect screen = window->screen()->availableGeometry();
  // The union of the menu bar and the visible toolbars directly under the window, in global
  // coordinates; the secondary windows must not overlap it.
  QRect bars(window->menuBar()->mapToGlobal(QPoint(0, 0)), window->menuBar()->size());
  for (const QToolBar* bar : window->findChildren<QToolBar*>()) {
    if (bar->parentWidget() == window.get() && bar->isVisible()) {
      bars |= QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    }
  }
  const auto expectClear = [&](const QWidget& shown, const char* name) {
    const QRect frame = shown.frameGeometry();
    EXPECT_TRUE(shown.isVisible()) << name;
    EXPECT_TRUE(screen.contains(frame)) << name;
    EXPECT_FALSE(frame.intersects(bars)) << name;
  };
  window->Action("MENU_HELPTOPICS").trigger();
  expectClear(window->Commands().HelpWindow(), "Help");
  window->EffectsButton().click();
  expectClear(window->EffectsWindow(), "Effects");
  bool dialogSeen = false;
  // The Settings dialog is modal, so it is checked from the handler, then rejected so the trigger
  // returns.
  OnNextModal([&](QWidget& modal) {
    expectClear(modal, "Settings");
    dialogSeen = true;
    static_cast<QDialog&>(modal).reject();
  });
  window->Action("MENU_SETTINGS").trigger();
  QApplication::processEvents();
  EXPECT_TRUE(dialogSeen);
}

TEST_F(StartupTest, ControlsKeepTheirAnchoringWhenTheWindowGrows) {
  QWidget& panel = *Area().View().panel;
  QWidget& list = window->EntryList();
  const QRect panelBefore = panel.geometry();
  const QPoint listBefore = list.mapTo(window.get(), QPoint(0, 0));
  const int listHeightBefore = list.height();
  window->resize(1000, 700);
  QApplication::processEvents();
  // The window grows from 800 x 600 to 1000 x 700. The canvas panel takes all of the extra 200 x
  // 100, while the entry list shifts right by 200 and grows in height by 100.
  EXPECT_EQ(panel.width(), panelBefore.width() + 200);
  EXPECT_EQ(panel.height(), panelBefore.height() + 100);
  EXPECT_EQ(list.mapTo(window.get(), QPoint(0, 0)), listBefore + QPoint(200, 0));
  EXPECT_EQ(list.height(), listHeightBefore + 100);
}

}  // namespace
}  // namespace tessarin
