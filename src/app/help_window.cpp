/*
 * Shows one section of the bundled README in its own window, with links opened outside the
 * program.
 */
#include "app/help_window.h"

#include <QFile>
#include <QVBoxLayout>

namespace tessarin {

THelpWindow::THelpWindow(QWidget& owner) : QWidget(&owner, Qt::Window) {
  setWindowTitle("Tessarin Help");
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(browser_);
  QFile readme(":/README.md");
  const QString text = readme.open(QIODevice::ReadOnly) ? QString::fromUtf8(readme.readAll()) : QString();
  browser_->setMarkdown(Section(text, "## The desktop application"));
  resize(760, 560);
}

QString THelpWindow::Section(const QString& markdown, const QString& heading) {
  const qsizetype start = markdown.indexOf("\n" + heading + "\n");
  if (start < 0) return {};
  // The search starts past the heading line and looks for a newline, the heading's first word and
  // a space. For "## The desktop application" that is "\n## ", so a "### " subheading stays inside
  // the section.
  const qsizetype end = markdown.indexOf("\n" + heading.section(' ', 0, 0) + " ", start + heading.size() + 2);
  return markdown.mid(start + 1, end < 0 ? -1 : end - start);
}

}  // namespace tessarin
