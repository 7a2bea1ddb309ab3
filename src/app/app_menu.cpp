/*
 * Keeps a name-to-record map for menus, items and separators. Each Add method creates or places
 * the Qt object and then registers it. The lookups find records by name and throw std::logic_error
 * for a name never registered.
 */
#include "app/app_menu.h"

#include <stdexcept>

namespace tessarin {

int TAppMenu::Register(const std::string& tagName, QObject* parent, QObject* menu) {
  // Pre-incrementing from 100 makes the first tag 101. A name registered twice gets a new tag, and
  // its older record is overwritten.
  const int tag = ++counter_;
  records_[tagName] = Record{tag, parent, menu};
  return tag;
}

QMenu* TAppMenu::AddPopup(const QString& label, const std::string& tagName, QWidget& owner) {
  auto* menu = new QMenu(label, &owner);
  Register(tagName, nullptr, menu);
  return menu;
}

QMenu* TAppMenu::AddMenu(const QString& label, const std::string& tagName, QMenuBar& bar) {
  QMenu* menu = bar.addMenu(label);
  Register(tagName, &bar, menu);
  return menu;
}

void TAppMenu::AddItem(QAction& action, const std::string& tagName, const std::string& parentName) {
  // The parent menu must already be registered, or Find throws.
  QMenu* parent = GetMenu(parentName);
  parent->addAction(&action);
  action.setData(Register(tagName, parent, &action));
}

void TAppMenu::AddSeparator(const std::string& parentName) {
  QMenu* parent = GetMenu(parentName);
  // Every separator is stored under the empty name, so only the latest record stays, though each
  // one still uses up a tag.
  Register("", parent, parent->addSeparator());
}

const TAppMenu::Record& TAppMenu::Find(const std::string& tagName) const {
  const auto found = records_.find(tagName);
  if (found == records_.end()) throw std::logic_error("menu tag not registered: " + tagName);
  return found->second;
}

int TAppMenu::GetTag(const std::string& tagName) const { return Find(tagName).tag; }

// qobject_cast gives null when the record holds an action rather than a menu; GetAction likewise
// gives null for a menu.
QMenu* TAppMenu::GetMenu(const std::string& tagName) const { return qobject_cast<QMenu*>(Find(tagName).menu); }

QAction* TAppMenu::GetAction(const std::string& tagName) const {
  return qobject_cast<QAction*>(Find(tagName).menu);
}

}  // namespace tessarin
