#include "app/app_menu.h"

#include <stdexcept>

namespace tessarin {

TAppMenu::TAppMenu(Handler onChosen) : onChosen_(std::move(onChosen)) {}

int TAppMenu::Register(const std::string& tagName, QObject* parent, QObject* menu) {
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

QAction* TAppMenu::AddItem(const QString& label, const std::string& tagName, const std::string& parentName,
                           const QKeySequence& accelerator) {
  QMenu* parent = GetMenu(parentName);
  QAction* action = label.isEmpty() ? parent->addSeparator() : parent->addAction(label);
  action->setShortcut(accelerator);
  action->setIconVisibleInMenu(false);
  const int tag = Register(tagName, parent, action);
  action->setData(tag);
  if (!label.isEmpty()) QObject::connect(action, &QAction::triggered, [this, tag] { onChosen_(tag); });
  return action;
}

const TAppMenu::Record& TAppMenu::Find(const std::string& tagName) const {
  const auto found = records_.find(tagName);
  if (found == records_.end()) throw std::logic_error("menu tag not registered: " + tagName);
  return found->second;
}

int TAppMenu::GetTag(const std::string& tagName) const { return Find(tagName).tag; }

QMenu* TAppMenu::GetMenu(const std::string& tagName) const { return qobject_cast<QMenu*>(Find(tagName).menu); }

QAction* TAppMenu::GetAction(const std::string& tagName) const {
  return qobject_cast<QAction*>(Find(tagName).menu);
}

}  // namespace tessarin
