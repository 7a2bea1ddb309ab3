#pragma once

#include <QLineEdit>
#include <QListView>

namespace tessarin {

// The filter field over a list: only the rows whose text holds what is typed
// (in any case) are shown. Typing deselects the rows it hides, so that no
// command acts on an entry out of sight.
class TEntryFilter final : public QLineEdit {
 public:
  TEntryFilter(QListView& list, QWidget& parent);

  // Hides the rows that do not match, as after the list's rows were replaced.
  void Apply();

 private:
  void Typed();

  QListView& list_;
};

}  // namespace tessarin
