#pragma once

#include <QAction>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

namespace tessarin {

// Every command of the main window as one QAction, made from one table of ids,
// texts, tooltips and keys. Menus, toolbars and shortcuts share these actions,
// so that a command has one enabled state wherever it is offered. Where a
// command has a menu item, its id is the item's tag name.
class TActionTable {
 public:
  // Makes the actions, owned by owner and added to it so that their keys work
  // in the whole window.
  explicit TActionTable(QWidget& owner);

  // The action of a command id of the table; an unknown id is a programming error.
  QAction& Get(const std::string& id) const;
  // The actions of ids in order, null for each empty id (a toolbar's separator slots).
  std::vector<QAction*> Slots(std::initializer_list<const char*> ids) const;

 private:
  std::map<std::string, QAction*> actions_;
};

}  // namespace tessarin
