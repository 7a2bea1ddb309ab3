#pragma once

#include <QString>
#include <QTextBrowser>
#include <QWidget>

namespace tessarin {

// The help window of Help Topics: the README's section on the application, with
// its table of actions and their keys. Built on first use and kept.
class THelpWindow final : public QWidget {
 public:
  explicit THelpWindow(QWidget& owner);

  // The section of markdown that starts at the heading and ends before the next
  // heading of the same level; empty when there is no such heading.
  static QString Section(const QString& markdown, const QString& heading);

  QTextBrowser& Browser() { return *browser_; }

 private:
  QTextBrowser* browser_;
};

}  // namespace tessarin
