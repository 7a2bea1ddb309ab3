#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <functional>
#include <map>
#include <string>

namespace tessarin {

// The menu registry: every menu and menu item is known by a tag name and a tag
// number, handed out in creation order from 101. Choosing an item reports its
// tag to the handler given at construction, which runs the matching command.
class TAppMenu {
 public:
  struct Record {
    int tag = 0;
    QObject* parent = nullptr;  // the menu or menu bar it lies in; null for a free pop-up menu
    QObject* menu = nullptr;    // the QMenu of a menu, the QAction of an item or separator
  };
  using Handler = std::function<void(int tag)>;

  explicit TAppMenu(Handler onChosen);

  // A free pop-up menu, owned by owner.
  QMenu* AddPopup(const QString& label, const std::string& tagName, QWidget& owner);
  // A menu of the menu bar.
  QMenu* AddMenu(const QString& label, const std::string& tagName, QMenuBar& bar);
  // An item of the menu registered as parentName, with an optional accelerator;
  // an empty label makes a separator. Menus show the item as text only.
  QAction* AddItem(const QString& label, const std::string& tagName, const std::string& parentName,
                   const QKeySequence& accelerator = {});

  int GetTag(const std::string& tagName) const;
  QMenu* GetMenu(const std::string& tagName) const;
  QAction* GetAction(const std::string& tagName) const;

 private:
  // Hands out the next tag and stores the record under tagName, replacing any earlier one.
  int Register(const std::string& tagName, QObject* parent, QObject* menu);
  const Record& Find(const std::string& tagName) const;

  Handler onChosen_;
  std::map<std::string, Record> records_;
  int counter_ = 100;
};

}  // namespace tessarin
