/*
 * Shows the program's notices and questions as modal message boxes over the owner widget, or over
 * the active window when no owner is set. Each call blocks in exec until the box closes and maps
 * the button pressed to the answer.
 */
#include "app/message_box_notices.h"

#include <QApplication>
#include <QMessageBox>

namespace tessarin {
namespace {

const QString kCaption = QStringLiteral("Tessarin");

}  // namespace

void TMessageBoxNotices::Notice(const std::string& text, bool serious) {
  QMessageBox box(serious ? QMessageBox::Warning : QMessageBox::Information, kCaption, QString::fromStdString(text),
                  QMessageBox::Ok, owner_ ? owner_ : QApplication::activeWindow());
  box.exec();
}

bool TMessageBoxNotices::Ask(const std::string& text) {
  QMessageBox box(QMessageBox::Question, kCaption, QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel,
                  owner_ ? owner_ : QApplication::activeWindow());
  // Cancel, Escape or closing the box all give false.
  return box.exec() == QMessageBox::Ok;
}

Notices::SaveAnswer TMessageBoxNotices::AskSave(const std::string& text) {
  QMessageBox box(QMessageBox::Question, kCaption, QString::fromStdString(text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                  owner_ ? owner_ : QApplication::activeWindow());
  // Enter saves; Escape and closing the box fall to the default case and cancel.
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save: return SaveAnswer::Save;
    case QMessageBox::Discard: return SaveAnswer::Discard;
    default: return SaveAnswer::Cancel;
  }
}

}  // namespace tessarin
