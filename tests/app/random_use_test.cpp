// A long seeded run of random user actions on the main window: commands of the
// menus and toolbars, clicks on the canvas, pop-up commands, typed values
// (garbage included) and every dialog answered at random. After each action
// the sheet must be sound. A failure prints the seed and the actions that led
// to it. Undo and redo are actions too, and undoing every action gives back the
// starting project byte for byte. TESSARIN_RANDOM_USE_ACTIONS and
// TESSARIN_RANDOM_USE_SEED set the length and the seed of the run.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <sys/time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "app/add_rect_dialog.h"
#include "app/animation_player.h"
#include "app/command_table.h"
#include "app/effect_panel.h"
#include "app/effects_window.h"
#include "app/font_chooser.h"
#include "app/font_layout_dialog.h"
#include "app/select_format_dialog.h"
#include "app/spinner.h"
#include "app/split_dialog.h"
#include "app_fixture.h"
#include "effects/effect_registry.h"
#include "files/project_file.h"
#include "pack/sheet_check.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}

// What a user types: numbers in and beyond every range, and garbage.
const std::vector<QString> kTyped = {"",   "0",     "1",      "7",   "32",    "64",  "-3",         "256",
                                     "4096", "16384", "16385", "1e9", "99999999999", "abc", "12abc", " 5", "2.5"};

class RandomUseTest : public AppTest {
 protected:
  RandomUseTest() : seed(static_cast<unsigned>(Setting("TESSARIN_RANDOM_USE_SEED", 1))), random(seed) {
    files = {WritePicture("a.png", 8, 8), WritePicture("b.png", 20, 12, 0xFF00FF00), WritePicture("c.png", 3, 40),
             WritePicture("d.png", 64, 32, 0x80FF0000), dir.Write("broken.png", "\x89PNG not really"), dir.File("project.tsp"),
             dir.File("missing.png"), dir.Path()};
    answerer.callOnTimeout([this] { AnswerModal(); });
    answerer.start(5);
  }

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
  bool Chance(int percent) { return Pick(100) < percent; }
  template <typename T>
  const T& OneOf(const std::vector<T>& items) {
    return items[static_cast<size_t>(Pick(static_cast<int>(items.size())))];
  }

  // A path for a requester: a file of the folder, one that is missing, or a cancel.
  std::string AnyPath() { return Chance(20) ? std::string() : OneOf(files); }
  void Type(QLineEdit& field, const QString& text) {
    field.selectAll();
    QTest::keyClicks(&field, text);
  }
  QString AnyTyped() { return OneOf(kTyped); }

  // The action list: a name and what it does.
  struct Action {
    const char* name;
    std::function<std::string()> run;
  };
  // withNew: New, which starts a document without history, is among the menu commands.
  std::vector<Action> Actions(bool withNew);

  std::string Menu(const std::vector<std::string>& tags) {
    const std::string tag = OneOf(tags);
    requesters.answers.push_back(AnyPath());
    notices.answer = Chance(70);
    window->Action(tag).trigger();
    return tag;
  }
  // A button of the toolbar other than the one in slot skip.
  std::string Slot(const std::vector<QAction*>& buttons, const char* toolbar, int skip = -1) {
    std::vector<int> usable;
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i] && static_cast<int>(i) != skip) usable.push_back(static_cast<int>(i));
    }
    const int slot = OneOf(usable);
    requesters.answers.push_back(AnyPath());
    requesters.fileLists.push_back(Chance(20) ? std::vector<std::string>{} : std::vector<std::string>{OneOf(files), OneOf(files)});
    buttons[static_cast<size_t>(slot)]->trigger();
    return std::string(toolbar) + " slot " + std::to_string(slot);
  }
  // An item of File, Open Recent, as the menu lists it when it opens.
  std::string OpenRecent() {
    QMenu& menu = window->RecentMenu();
    menu.popup(QPoint(0, 0));
    const QList<QAction*> items = menu.actions();
    menu.hide();
    QAction* item = items[Pick(static_cast<int>(items.size()))];
    item->trigger();
    return "open recent '" + item->text().toStdString() + "'";
  }
  std::string SelectRow(QListView& list, TEntryListModel& rows, const char* which) {
    const int row = Pick(rows.rowCount() + 1) - 1;
    if (row < 0) {
      list.selectionModel()->clearSelection();
    } else {
      list.selectionModel()->select(rows.index(row), QItemSelectionModel::ClearAndSelect);
    }
    return std::string("select ") + which + " row " + std::to_string(row);
  }
  std::string Click() {
    const int x = Pick(Area().GetTexWidth() + 20) - 10, y = Pick(Area().GetTexHeight() + 20) - 10;
    const bool right = Chance(50);
    MoveOnCanvas(x, y);
    PressOnCanvas(x, y, right ? Qt::RightButton : Qt::LeftButton);
    std::string done = (right ? "right click " : "click ") + std::to_string(x) + "," + std::to_string(y);
    window->PopupMenu().hide();
    if (right && Chance(80)) done += ", " + Menu({"POP_ATTACH", "POP_DETACH", "POP_DETACHALL", "POP_SPLITATTACH",
                                                  "POP_SPLIT", "POP_DUPLICATE", "POP_UNDO", "POP_RELOAD", "POP_REMOVE"});
    return done;
  }
  std::string TypeInCombo(QComboBox& combo, const char* which) {
    const QString text = AnyTyped();
    Type(*combo.lineEdit(), text);
    // Mostly the typing ends with Return; otherwise the next click on the canvas ends it.
    const bool enter = Chance(80);
    if (enter) QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    return std::string("type '") + text.toStdString() + "' in " + which + (enter ? ", Return" : "");
  }
  std::string UseEffects() {
    TCommandTable& commands = window->Commands();
    if (!commands.CurrentEffect() || Chance(30)) {
      const std::string name = OneOf(EffectNames());
      ChooseEffect(QString::fromStdString(name));
      return "choose effect " + name;
    }
    TEffectPanel& panel = *commands.CurrentEffect();
    std::string done = "effect " + panel.Effect().ToString();
    for (TSpinner* spinner : panel.Spinners()) {
      if (Chance(50)) spinner->Step(Pick(7) - 3);
      if (Chance(30)) Type(spinner->TextField(), AnyTyped());
    }
    for (QComboBox* choice : panel.Choices()) choice->setCurrentIndex(Pick(choice->count()));
    requesters.colors.push_back(RequestedColor{Pick(256), Pick(256), Pick(256)});
    panel.ApplyButton().click();
    return done + " applied";
  }

  // What happens in the folder the project keeps, which the application follows:
  // a picture added, an entry of the folder removed, or a picture changed.
  std::string KeptFolderEvent() {
    TExportSettings settings = window->Document().ExportSettings();
    const std::string kept = dir.NewFile("kept/x");
    if (settings.folders.empty()) {
      settings.folders = {fs::path(kept).parent_path().string()};
      window->Document().SetExportSettings("Export Settings", settings);
    }
    std::string done;
    std::vector<RectPtr> entries;
    for (const auto& entry : Sheet().rectList) {
      if (entry->file.find("/kept/") != std::string::npos) entries.push_back(entry);
    }
    const int event = Pick(3);
    if (event == 0 || entries.empty()) {
      const std::string name = "kept/" + std::to_string(keptFiles++) + ".png";
      WritePicture(name, 1 + Pick(20), 1 + Pick(20), 0xFF000000 | static_cast<uint32_t>(Pick(1 << 24)));
      done = "add " + name;
    } else if (event == 1) {
      const RectPtr entry = OneOf(entries);
      window->EntryList().selectionModel()->select(window->EntryRows().index(Sheet().FindIndex(entry)),
                                                   QItemSelectionModel::ClearAndSelect);
      window->Action("EDIT_DELETE").trigger();
      done = "remove " + entry->name;
    } else {
      const RectPtr entry = OneOf(entries);
      EXPECT_TRUE(WritePng(Solid(1 + Pick(20), 1 + Pick(20), 0xFF0000FF), entry->file, 5));
      const timeval times[2] = {{++keptSeconds, 0}, {keptSeconds, 0}};
      utimes(entry->file.c_str(), times);
      done = "change " + entry->file.substr(entry->file.find("/kept/") + 1);
    }
    // Long enough for the watch to bring it in, mostly; later is fine too.
    QTest::qWait(150);
    return "kept folder: " + done;
  }

  // Answers whatever modal window is open now, at random.
  void AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || qobject_cast<QProgressDialog*>(modal)) return;
    if (auto* dialog = dynamic_cast<TAddRectDialog*>(modal)) {
      Type(dialog->NameField(), Chance(20) ? QString() : QString("spacer"));
      Type(dialog->WidthField(), AnyTyped());
      Type(dialog->HeightField(), AnyTyped());
    } else if (auto* split = dynamic_cast<TSplitDialog*>(modal)) {
      split->WidthBox().setEditText(AnyTyped());
      split->HeightBox().setEditText(AnyTyped());
    } else if (auto* formats = dynamic_cast<TSelectFormatDialog*>(modal)) {
      formats->List().setCurrentRow(Pick(formats->List().count()));
    } else if (auto* fonts = dynamic_cast<TFontLayoutDialog*>(modal)) {
      if (Chance(50)) fonts->SizeBox().setEditText(AnyTyped());
      if (Chance(30)) Type(fonts->CellWidthField(), AnyTyped());
      if (Chance(30)) Type(fonts->CellHeightField(), AnyTyped());
      if (Chance(50)) {
        // Posted: the chooser's own loop must run outside this tick, so that the
        // next tick answers it; this dialog is answered on a later tick.
        QTimer::singleShot(0, fonts, [fonts] { fonts->SelectFont(); });
        return;
      }
    } else if (auto* chooser = dynamic_cast<TFontChooser*>(modal)) {
      while (chooser->LoadNext()) {
      }
      if (chooser->Families().Count() > 0) chooser->SelectFamily(Pick(chooser->Families().Count()));
    }
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog) return;
    Chance(70) ? dialog->accept() : dialog->reject();
  }

  // The bytes of the sheet saved as a project file.
  std::string ProjectBytes() {
    const std::string path = dir.File("check.tsp");
    EXPECT_TRUE(SaveProjectFile(Sheet(), path).complete);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs the actions, checking the sheet after each; false after the first fault.
  bool Run(int count, bool withNew = true) {
    const std::vector<Action> actions = Actions(withNew);
    for (int step = 0; step < count; ++step) {
      const Action& action = OneOf(actions);
      log << step << ": " << action.name << ": " << action.run() << "\n";
      QApplication::processEvents();
      auto faults = SheetFaults(Sheet(), {Area().GetTexWidth(), Area().GetTexHeight(), Area().View().atlas.spacing});
      // One action may pack several times (a typed number packs at each key), so
      // one more pack shows whether a pack leaves unpacked entries where they are.
      const auto before = EntryPlaces(Sheet());
      window->RefreshSheet(1);
      for (auto& fault : MovedUnpackedFaults(before)) faults.push_back(std::move(fault));
      if (!faults.empty()) {
        ADD_FAILURE() << "seed " << seed << ": " << faults.front() << "\nafter the actions:\n" << log.str();
        return false;
      }
    }
    return true;
  }

  unsigned seed;
  std::mt19937 random;
  std::ostringstream log;  // the actions run so far
  std::vector<std::string> files;
  int keptFiles = 0;
  long keptSeconds = 1500000000;
  QTimer answerer;
};

std::vector<RandomUseTest::Action> RandomUseTest::Actions(bool withNew) {
  std::vector<std::string> menu = {"MENU_OPENPROJECT", "MENU_SAVEPROJECT", "MENU_SAVEPROJECTAS", "MENU_EXPORT",
                                   "MENU_SAVEIMAGE",   "MENU_SAVEIMAGEAS", "MENU_SETTINGS",      "MENU_HELPTOPICS",
                                   "MENU_SMALLESTFIT"};
  if (withNew) menu.push_back("MENU_NEW");
  auto trigger = [](QAction& action, const char* name) {
    action.trigger();
    return std::string(name);
  };
  return {
      {"menu", [this, menu] { return Menu(menu); }},
      {"undo", [this, trigger] { return trigger(window->Action("EDIT_UNDO"), "undo"); }},
      {"redo", [this, trigger] { return trigger(window->Action("EDIT_REDO"), "redo"); }},
      {"delete", [this, trigger] { return trigger(window->Action("EDIT_DELETE"), "delete"); }},
      // The main toolbar's first button is New.
      {"main toolbar", [this, withNew] { return Slot(window->MainToolbarSlots(), "main", withNew ? -1 : 0); }},
      {"list toolbar", [this] { return Slot(window->ListToolbarSlots(), "list"); }},
      {"bottom toolbar", [this] { return Slot(window->BottomToolbarSlots(), "bottom"); }},
      {"frame toolbar", [this] { return Slot(window->FrameToolbarSlots(), "frame"); }},
      {"open recent", [this] { return OpenRecent(); }},
      {"entry list", [this] { return SelectRow(window->EntryList(), window->EntryRows(), "entry"); }},
      {"frame list", [this] { return SelectRow(window->FrameList(), window->FrameRows(), "frame"); }},
      {"canvas", [this] { return Click(); }},
      {"width", [this] { return TypeInCombo(window->WidthCombo(), "width"); }},
      {"height", [this] { return TypeInCombo(window->HeightCombo(), "height"); }},
      {"spacing", [this] { return TypeInCombo(window->SpacingCombo(), "spacing"); }},
      {"sort key", [this] {
         window->SortCombo().setCurrentIndex(Pick(window->SortCombo().count()));
         return "sort key " + window->SortCombo().currentText().toStdString();
       }},
      {"effects", [this] { return UseEffects(); }},
      {"kept folder", [this] { return KeptFolderEvent(); }},
  };
}

TEST_F(RandomUseTest, SheetStaysSoundUnderRandomUse) { EXPECT_TRUE(Run(Setting("TESSARIN_RANDOM_USE_ACTIONS", 300))); }

TEST_F(RandomUseTest, UndoingEveryActionGivesBackTheStartingProject) {
  TSheet::LinkFrame(AddPicture("walk", 12, 9), AddPicture("walk1", 12, 9, 0xFF00FF00));
  AddPicture("tree", 30, 5, 0xFF0000FF);
  window->RefreshSheet(1);
  const std::string start = ProjectBytes();
  ASSERT_TRUE(Run(Setting("TESSARIN_RANDOM_USE_ACTIONS", 300), false));
  while (window->Document().CanUndo()) window->Action("EDIT_UNDO").trigger();
  // Compared as a truth value: the bytes would fill the screen.
  EXPECT_TRUE(ProjectBytes() == start) << "seed " << seed << ", after the actions:\n" << log.str();
}

}  // namespace
}  // namespace tessarin
