#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRect>

namespace tessarin {

// A label in parent at rect; labels before their fields are aligned right.
inline QLabel* AddLabel(const QString& text, const QRect& rect, QWidget& parent,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, &parent);
  label->setAlignment(alignment);
  label->setGeometry(rect);
  return label;
}

// An empty text field in parent at rect.
inline QLineEdit* AddField(const QRect& rect, QWidget& parent) {
  auto* field = new QLineEdit(&parent);
  field->setGeometry(rect);
  return field;
}

}  // namespace tessarin
