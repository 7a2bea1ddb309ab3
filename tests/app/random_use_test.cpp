// A long seeded run of random user actions on the main window: commands of the
// menus and toolbars, clicks on the canvas, pop-up commands, typed values
// (garbage included) and every dialog answered at random. After each action
// the sheet must be sound. A failure prints the seed and the actions that led
// to it. Undo and redo are actions too, and undoing every action gives back the
// starting project byte for byte. Opening, adding projects and New come with
// every answer to their questions, and after each action a document that
// calls itself saved must save as the very file it names: saving never writes
// a project the user did not make. TESSARIN_RANDOM_USE_ACTIONS and
// TESSARIN_RANDOM_USE_SEED set the length and the seed of the run.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <sys/time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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
#include "pack/atlas.h"
#include "pack/pack_run.h"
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
    // A project as the application saves it: packed at its texture's size.
    RecordingNotices quiet;
    TSheet given(quiet);
    const RectPtr walk = given.CreateFromImage(TImage::FromPixmap(Solid(6, 6, 0xFF00FFFF)), "walk", 0);
    TSheet::LinkFrame(walk, given.CreateFromImage(TImage::FromPixmap(Solid(6, 6, 0xFFFF00FF)), "walk1", 0));
    given.Create("gap", 5, 9, -10, -10);
    TExportSettings settings;
    settings.atlas.size = {128, 64};
    settings.atlas.spacing = 2;
    TAtlas atlas = TAtlas::Create(128, 64, 2);
    Pack(given, atlas);
    projects = {dir.File("given.tsp"), dir.File("project.tsp"), dir.File("damaged.tsp")};
    EXPECT_TRUE(SaveProjectFile(given, projects[0], settings).complete);
    dir.Write("damaged.tsp", std::string("\x02\x00\x00\x00", 4));  // a picture record cut after its kind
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
  // fresh: New and Open, which start a document without history, are among the commands.
  std::vector<Action> Actions(bool fresh);

  // Answers to the questions an action may ask: how a project opens, and whether to save first.
  void AnswerQuestionsAtRandom() {
    requesters.openChoices = {OneOf(std::vector<OpenChoice>{OpenChoice::Replace, OpenChoice::Add, OpenChoice::Cancel})};
    notices.saveAnswer = OneOf(std::vector<Notices::SaveAnswer>{Notices::SaveAnswer::Save, Notices::SaveAnswer::Discard,
                                                                Notices::SaveAnswer::Cancel});
  }
  std::string OpenProject(OpenChoice choice) {
    const std::string path = OneOf(projects);
    requesters.openChoices = {choice};
    requesters.answers.push_back(path);
    window->Action("MENU_OPENPROJECT").trigger();
    return "open " + path + (choice == OpenChoice::Add ? " to add" : " to replace");
  }

  std::string Menu(const std::vector<std::string>& tags) {
    const std::string tag = OneOf(tags);
    requesters.answers.push_back(AnyPath());
    notices.answer = Chance(70);
    window->Action(tag).trigger();
    return tag;
  }
  // A button of the toolbar other than those in the slots skipped.
  std::string Slot(const std::vector<QAction*>& buttons, const char* toolbar, const std::vector<int>& skipped = {}) {
    std::vector<int> usable;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
      if (buttons[i] && std::find(skipped.begin(), skipped.end(), i) == skipped.end()) usable.push_back(i);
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

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The bytes of the sheet saved as a project file beside the others, with the settings given.
  std::string ProjectBytes(const TExportSettings& settings = {}) {
    const std::string path = dir.File("check.tsp");
    EXPECT_TRUE(SaveProjectFile(Sheet(), path, settings).complete);
    return Bytes(path);
  }
  // A document that calls itself saved must hold what its file holds. Left
  // out are projects saved under the name of a picture, which Export and Save
  // Image may write over, and sheets with entries that no pack placed: those
  // keep whatever place they had last, which undoing a step need not give back.
  std::optional<std::string> SavedButDifferent() {
    const TDocument& document = window->Document();
    const std::string& path = document.ProjectPath();
    const bool placed = std::all_of(Sheet().rectList.begin(), Sheet().rectList.end(),
                                    [](const RectPtr& entry) { return entry->packed != 0; });
    if (document.IsModified() || !path.ends_with(".tsp") || !placed) return std::nullopt;
    const TExportSettings settings = SettingsMovedTo(document.ExportSettings(), path, dir.File("check.tsp"));
    if (ProjectBytes(settings) == Bytes(path)) return std::nullopt;
    return "the unmodified document differs from its file " + path;
  }

  // Runs the actions, checking the sheet after each; false after the first fault.
  bool Run(int count, bool fresh = true) {
    const std::vector<Action> actions = Actions(fresh);
    for (int step = 0; step < count; ++step) {
      const Action& action = OneOf(actions);
      AnswerQuestionsAtRandom();
      log << step << ": " << action.name << ": " << action.run() << "\n";
      QApplication::processEvents();
      auto faults = SheetFaults(Sheet(), {Area().GetTexWidth(), Area().GetTexHeight(), Area().View().atlas.spacing});
      // One action may pack several times (a typed number packs at each key), so
      // one more pack shows whether a pack leaves unpacked entries where they are.
      const auto before = EntryPlaces(Sheet());
      window->RefreshSheet(1);
      for (auto& fault : MovedUnpackedFaults(before)) faults.push_back(std::move(fault));
      if (auto fault = SavedButDifferent()) faults.push_back(std::move(*fault));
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
  std::vector<std::string> projects;  // a project with a set and settings, one Save As may make, and a damaged one
  QTimer answerer;
};

std::vector<RandomUseTest::Action> RandomUseTest::Actions(bool fresh) {
  std::vector<std::string> menu = {"MENU_SAVEPROJECT", "MENU_SAVEPROJECTAS", "MENU_EXPORT",     "MENU_SAVEIMAGE",
                                   "MENU_SAVEIMAGEAS", "MENU_SETTINGS",      "MENU_HELPTOPICS", "MENU_SMALLESTFIT"};
  if (fresh) {
    menu.push_back("MENU_NEW");
    menu.push_back("MENU_OPENPROJECT");
  }
  auto trigger = [](QAction& action, const char* name) {
    action.trigger();
    return std::string(name);
  };
  std::vector<Action> actions = {
      {"menu", [this, menu] { return Menu(menu); }},
      {"undo", [this, trigger] { return trigger(window->Action("EDIT_UNDO"), "undo"); }},
      {"redo", [this, trigger] { return trigger(window->Action("EDIT_REDO"), "redo"); }},
      {"delete", [this, trigger] { return trigger(window->Action("EDIT_DELETE"), "delete"); }},
      // The main toolbar's first buttons are New and Open.
      {"main toolbar",
       [this, fresh] {
         return Slot(window->MainToolbarSlots(), "main", fresh ? std::vector<int>{} : std::vector<int>{0, 1});
       }},
      {"list toolbar", [this] { return Slot(window->ListToolbarSlots(), "list"); }},
      {"bottom toolbar", [this] { return Slot(window->BottomToolbarSlots(), "bottom"); }},
      {"frame toolbar", [this] { return Slot(window->FrameToolbarSlots(), "frame"); }},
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
  if (fresh) {
    actions.push_back({"open recent", [this] { return OpenRecent(); }});
    actions.push_back({"open", [this] { return OpenProject(OpenChoice::Replace); }});
    actions.push_back({"add project", [this] { return OpenProject(OpenChoice::Add); }});
    actions.push_back({"new", [this] { return Menu({"MENU_NEW"}); }});
  }
  return actions;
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
