/*
 * Implements the program's requesters with Qt's standard dialogs, each modal over owner_, which
 * stays null until SetOwner is called. Filters arrive in the program's own text form, are parsed
 * by ParseFileFilter and rebuilt as Qt name filters. A cancelled file or folder dialog comes back
 * as an empty string or an empty list, and a cancelled colour dialog as nullopt.
 */
#include "app/dialog_requesters.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "app/open_choice_box.h"
#include "platform/file_filter.h"

namespace tessarin {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString TDialogRequesters::QtFilter(const std::string& filter) {
  QStringList entries;
  for (const auto& group : ParseFileFilter(filter)) {
    QStringList patterns;
    // "*" stands for any file, also one without a dot in its name.
    for (const auto& extension : group.extensions) patterns << (extension == "*" ? "*" : "*." + Text(extension));
    entries << Text(group.label) + " (" + patterns.join(' ') + ")";
  }
  return entries.join(";;");
}

std::string TDialogRequesters::RequestFile(const std::string& title, const std::string& filter, bool save,
                                           const std::string& initialPath) {
  // The save dialog lets a new name be typed; the open dialog accepts only an existing file.
  const QString path = save ? QFileDialog::getSaveFileName(owner_, Text(title), Text(initialPath), QtFilter(filter))
                            : QFileDialog::getOpenFileName(owner_, Text(title), Text(initialPath), QtFilter(filter));
  return path.toStdString();
}

std::vector<std::string> TDialogRequesters::RequestFiles(const std::string& title, const std::string& filter,
                                                         const std::string& initialPath) {
  std::vector<std::string> paths;
  for (const QString& path : QFileDialog::getOpenFileNames(owner_, Text(title), Text(initialPath), QtFilter(filter))) {
    paths.push_back(path.toStdString());
  }
  return paths;
}

std::string TDialogRequesters::RequestDir(const std::string& title, const std::string& initialPath) {
  return QFileDialog::getExistingDirectory(owner_, Text(title), Text(initialPath)).toStdString();
}

std::optional<RequestedColor> TDialogRequesters::RequestColor(const RequestedColor& initial) {
  // QColor takes 0–255 channels; Qt gives back an invalid colour when the dialog is cancelled.
  const QColor chosen = QColorDialog::getColor(QColor(initial.r, initial.g, initial.b), owner_);
  if (!chosen.isValid()) return std::nullopt;
  return RequestedColor{chosen.red(), chosen.green(), chosen.blue()};
}

RecoveryChoice TDialogRequesters::RequestRecovery(const std::string& question) {
  // NoButton, so that only the three buttons added below appear.
  QMessageBox box(QMessageBox::Question, QStringLiteral("Tessarin"), Text(question), QMessageBox::NoButton, owner_);
  QPushButton* recover = box.addButton("Recover", QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton("Discard", QMessageBox::DestructiveRole);
  // Closing the box decides nothing: the work waits for the next start.
  box.setEscapeButton(box.addButton("Later", QMessageBox::RejectRole));
  box.setDefaultButton(recover);
  box.exec();
  // Any other way of closing the box counts as Later.
  if (box.clickedButton() == recover) return RecoveryChoice::Recover;
  if (box.clickedButton() == discard) return RecoveryChoice::Discard;
  return RecoveryChoice::Later;
}

OpenChoice TDialogRequesters::RequestOpenChoice(const std::string& path) {
  TOpenChoiceBox box(path, owner_);
  return box.Ask();
}

}  // namespace tessarin
