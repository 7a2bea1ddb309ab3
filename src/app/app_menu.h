#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <map>
#include <string>

namespace tessarin {

// The menu registry: every menu, menu item and separator is known by a tag name
// and a tag number, handed out in creation order from 101. The items are the
// command actions themselves, each carrying its tag as its data; choosing one
// runs the action, not a lookup by tag.
class TAppMenu {
 public:
  struct Record {
    int tag = 0;
    QObject* parent = nullptr;  // the menu or menu bar it lies in; null for a free pop-up menu
    QObject* menu = nullptr;    // the QMenu of a menu, the QAction of an item or separator
  };
  // A free pop-up menu, owned by owner.
  QMenu* AddPopup(const QString& label, const std::string& tagName, QWidget& owner);
  // A menu of the menu bar.
  QMenu* AddMenu(const QString& label, const std::string& tagName, QMenuBar& bar);
  // Puts action into the menu registered as parentName as the item tagName.
  void AddItem(QAction& action, const std::string& tagName, const std::string& parentName);
  // A separator in the menu registered as parentName; it uses up a tag too.
  void AddSeparator(const std::string& parentName);

  int GetTag(const std::string& tagName) const;
  QMenu* GetMenu(const std::string& tagName) const;
  QAction* GetAction(const std::string& tagName) const;

 private:
  // Hands out the next tag and stores the record under tagName, replacing any earlier one.
  int Register(const std::string& tagName, QObject* parent, QObject* menu);
  const Record& Find(const std::string& tagName) const;

  std::map<std::string, Record> records_;
  int counter_ = 100;
};

}  // namespace tessarin
