#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace tessarin {

// Which keys a text field takes.
enum class TKeyRule {
  // Letters, digits, "_", "-" and "/" as typed characters, and of the other keys only
  // Backspace, Delete, Left, Right, Home and End.
  Name,
  // Digits and Backspace as typed characters; every key that types nothing passes.
  Number,
  // As Number, with the minus sign and the decimal point as well.
  Decimal,
};

// Whether a key press may reach a field under the rule. The keys that work the
// dialog (Tab, Return, Enter, Escape) always pass, since they are not typing.
bool KeyAllowed(TKeyRule rule, const QKeyEvent& event);

// Installs the rule on the field: refused key presses never reach it, and text
// cannot be pasted or dropped into it around the rule.
class TKeyFilter final : public QObject {
 public:
  TKeyFilter(TKeyRule rule, QLineEdit& field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TKeyRule rule_;
};

}  // namespace tessarin
