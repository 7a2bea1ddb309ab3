#include "app/key_filter.h"

#include "support/spinner_value.h"

namespace tessarin {
namespace {

bool IsDialogKey(int key) {
  return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
         key == Qt::Key_Escape;
}

// "-" and "/" as well, so that a spacer can be named as a folder's entries are (snowball/gap-1).
bool IsNameCharacter(QChar c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '/';
}

bool IsEditingKey(int key) {
  return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right ||
         key == Qt::Key_Home || key == Qt::Key_End;
}

// The one character a key press types; null when it types none or several.
QChar Typed(const QKeyEvent& event) { return event.text().size() == 1 ? event.text()[0] : QChar(); }

}  // namespace

bool KeyAllowed(TKeyRule rule, const QKeyEvent& event) {
  const int key = event.key();
  // Editing keys may come with a control character as their text (Delete does on X11).
  if (IsDialogKey(key) || IsEditingKey(key)) return true;
  const QChar typed = Typed(event);
  const bool typesText = !event.text().isEmpty();
  if (rule == TKeyRule::Name) {
    if (typesText) return typed != QChar() && IsNameCharacter(typed) && !(event.modifiers() & Qt::ControlModifier);
    return IsEditingKey(key);
  }
  if (!typesText) return true;
  if (typed == QChar()) return false;
  if (rule == TKeyRule::Decimal) return NumFilterLetsThrough(typed.unicode());
  return typed >= '0' && typed <= '9';
}

TKeyFilter::TKeyFilter(TKeyRule rule, QLineEdit& field) : QObject(&field), rule_(rule) {
  field.installEventFilter(this);
  field.setContextMenuPolicy(Qt::NoContextMenu);
  field.setAcceptDrops(false);
}

bool TKeyFilter::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  return !KeyAllowed(rule_, *static_cast<QKeyEvent*>(event));
}

}  // namespace tessarin
