#include "app/history_panel.h"

#include <QSignalBlocker>

namespace tessarin {

THistoryPanel::THistoryPanel(TDocument& document, QWidget& parent)
    : QDockWidget("History", &parent), document_(document) {
  setObjectName("history");
  steps_ = new QListWidget(this);
  setWidget(steps_);
  // Row 0 is the state before the first step, so row n stands for n steps done.
  connect(steps_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) document_.GoToStep(static_cast<size_t>(row));
  });
}

void THistoryPanel::Fill() {
  // A hidden list is filled when it shows; a long history costs nothing meanwhile.
  if (isHidden()) return;
  const QSignalBlocker quiet(steps_);
  const std::vector<std::string> names = document_.StepNames();
  // Undo and redo leave the rows as they are, also while a row chosen here is being reached.
  if (!ShowsSteps(names)) {
    steps_->clear();
    steps_->addItem(kStartRow);
    for (const std::string& name : names) steps_->addItem(QString::fromStdString(name));
  }
  const int done = static_cast<int>(document_.DoneSteps());
  const QPalette& colours = palette();
  for (int row = 0; row < steps_->count(); ++row) {
    const QPalette::ColorGroup group = row <= done ? QPalette::Active : QPalette::Disabled;
    steps_->item(row)->setForeground(colours.color(group, QPalette::Text));
  }
  steps_->setCurrentRow(done);
}

bool THistoryPanel::ShowsSteps(const std::vector<std::string>& names) const {
  if (steps_->count() != static_cast<int>(names.size()) + 1) return false;
  for (size_t i = 0; i < names.size(); ++i) {
    if (steps_->item(static_cast<int>(i) + 1)->text().toStdString() != names[i]) return false;
  }
  return true;
}

void THistoryPanel::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  Fill();
}

}  // namespace tessarin
