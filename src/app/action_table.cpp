/*
 * Creates every command's QAction once, from the Rows table, and keeps them by id. Get finds one
 * and throws std::logic_error for an unknown id, and Slots turns a list of ids into actions for a
 * toolbar, with null for each separator. The owner widget parents every action, so Qt deletes them
 * with it, and the map only borrows the pointers.
 */
#include "app/action_table.h"

#include <QKeySequence>
#include <stdexcept>

namespace tessarin {
namespace {

struct TActionRow {
  const char* id;
  const char* text;
  const char* toolTip;  // null: the text
  QList<QKeySequence> keys;
};

// Each combination becomes its own one-key sequence. Several of them are alternative shortcuts,
// such as Ctrl+Shift+Z or Ctrl+Y for Redo, not one multi-key chord.
QList<QKeySequence> Keys(std::initializer_list<QKeyCombination> keys) {
  QList<QKeySequence> sequences;
  for (QKeyCombination key : keys) sequences << QKeySequence(key);
  return sequences;
}

// Ids must be unique. The constructor stores each action under its id, so a repeated id replaces
// the map entry, while the earlier action stays added to the owner.
std::vector<TActionRow> Rows() {
  return {
      {"POP_ATTACH", "Attach", nullptr, {}},
      {"POP_DETACH", "Detach", nullptr, {}},
      {"POP_DETACHALL", "Detach All", nullptr, {}},
      {"POP_SPLITATTACH", "Split, Auto Attach", nullptr, {}},
      {"POP_SPLIT", "Split", nullptr, {}},
      {"POP_DUPLICATE", "Duplicate", nullptr, {}},
      {"POP_UNDO", "Undo", nullptr, {}},
      {"POP_RELOAD", "Reload", nullptr, {}},
      {"POP_REMOVE", "Remove", nullptr, {}},
      {"MENU_NEW", "&New", "New Project", Keys({Qt::CTRL | Qt::Key_N})},
      {"MENU_OPENPROJECT", "&Open", "Open Project", Keys({Qt::CTRL | Qt::Key_O})},
      {"MENU_SAVEPROJECT", "&Save Project", "Save Project", Keys({Qt::CTRL | Qt::Key_S})},
      {"MENU_SAVEPROJECTAS", "Save Project &As...", nullptr, Keys({Qt::CTRL | Qt::SHIFT | Qt::Key_S})},
      {"MENU_EXPORT", "&Export", "Export Project", Keys({Qt::Key_F4})},
      {"MENU_EXPORTAS", "Export A&s...", nullptr, Keys({Qt::SHIFT | Qt::Key_F4})},
      {"MENU_EXPORTSETTINGS", "Export Se&ttings...", nullptr, {}},
      {"MENU_SETTINGS", "&Settings", nullptr, {}},
      {"MENU_EXIT", "E&xit", nullptr, Keys({Qt::Key_Escape})},
      {"MENU_SAVEIMAGE", "&Save Image", nullptr, {}},
      {"MENU_SAVEIMAGEAS", "Save Image &As", nullptr, {}},
      {"MENU_SMALLESTFIT", "Smallest that &fits", nullptr, {}},
      {"MENU_ABOUT", "&About", nullptr, {}},
      {"MENU_HELPTOPICS", "&Help Topics", nullptr, {}},
      {"EDIT_UNDO", "&Undo", nullptr, Keys({Qt::CTRL | Qt::Key_Z})},
      {"EDIT_REDO", "&Redo", nullptr, Keys({Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y})},
      {"EDIT_HISTORY", "&History", "Show or hide the list of steps", Keys({Qt::CTRL | Qt::Key_H})},
      {"EDIT_DELETE", "&Delete", "Remove Selected", Keys({Qt::Key_Delete})},
      {"EDIT_RENAME", "Re&name", "Rename the selected entry", Keys({Qt::Key_F2})},
      {"EDIT_PROPERTIES", "&Properties", "Show or hide the selected entry's properties", Keys({Qt::CTRL | Qt::Key_I})},
      {"EDIT_DETECTSETS", "Detect &Sets",
       "Make a set of every run of entries whose names differ only in a trailing number", {}},
      {"BACKGROUND", "Background", "Background - Solid/Transparent", {}},
      {"ADD_IMAGE", "Add Image", nullptr, {}},
      {"ADD_FOLDER", "Add Folder...", "Add the pictures of a folder, and those added to it later", {}},
      {"ADD_SPACER", "Add Spacer", nullptr, {}},
      {"ADD_FONT", "Add Font", nullptr, {}},
      {"MOVE_UP", "Move Up", "Move Selected Rect Up", {}},
      {"MOVE_DOWN", "Move Down", "Move Selected Rect Down", {}},
      {"SORT", "Sort", "Sort Rects", {}},
      {"FRAME_UP", "Move Frame Up", nullptr, {}},
      {"FRAME_DOWN", "Move Frame Down", nullptr, {}},
      {"FRAME_PLAY", "Play Animation", nullptr, {}},
      {"ZOOM_IN", "Zoom In", nullptr, Keys({Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal})},
      {"ZOOM_OUT", "Zoom Out", nullptr, Keys({Qt::CTRL | Qt::Key_Minus})},
      {"ZOOM_RESET", "Actual Size", nullptr, Keys({Qt::CTRL | Qt::Key_0})},
      {"ZOOM_FIT", "Zoom to Fit", nullptr, Keys({Qt::CTRL | Qt::Key_9})},
  };
}

}  // namespace

// The keys work in the window and in its tool windows (the Effects window);
// a text field with the focus takes its editing keys for itself.
TActionTable::TActionTable(QWidget& owner) {
  for (const TActionRow& row : Rows()) {
    // The owner becomes the Qt parent and deletes the action when it is destroyed.
    auto* action = new QAction(row.text, &owner);
    if (row.toolTip) action->setToolTip(row.toolTip);
    // An empty key list leaves the action without a shortcut.
    action->setShortcuts(row.keys);
    // Menus show text only; the icons belong to the toolbar buttons.
    action->setIconVisibleInMenu(false);
    // Adding the action to the owner is what lets its shortcuts fire while the window has the
    // focus, even for actions that appear in no menu.
    owner.addAction(action);
    actions_[row.id] = action;
  }
}

// find is used instead of operator[], so looking up an unknown id throws rather than inserting a
// null entry.
QAction& TActionTable::Get(const std::string& id) const {
  const auto found = actions_.find(id);
  if (found == actions_.end()) throw std::logic_error("no action " + id);
  return *found->second;
}

std::vector<QAction*> TActionTable::Slots(std::initializer_list<const char*> ids) const {
  std::vector<QAction*> slotActions;
  // Each id becomes a std::string so that emptiness can be tested. For example, Slots({"MENU_NEW",
  // "", "ZOOM_IN"}) gives the New action, null, then the Zoom In action.
  for (const std::string id : ids) slotActions.push_back(id.empty() ? nullptr : &Get(id));
  return slotActions;
}

}  // namespace tessarin
