#pragma once

#include <QDockWidget>
#include <QListWidget>
#include <string>
#include <vector>

#include "document/document.h"

namespace tessarin {

// The document's history as a list: the state before the first step, then
// every step by name, the undone ones greyed. Choosing a row undoes or redoes
// steps until the document stands just after that step.
class THistoryPanel final : public QDockWidget {
 public:
  static constexpr const char* kStartRow = "(start)";

  THistoryPanel(TDocument& document, QWidget& parent);

  // Shows the steps as the document has them now (nothing while hidden).
  void Fill();
  QListWidget& Steps() { return *steps_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Whether the rows are the start row and these step names.
  bool ShowsSteps(const std::vector<std::string>& names) const;

  TDocument& document_;
  QListWidget* steps_ = nullptr;
};

}  // namespace tessarin
