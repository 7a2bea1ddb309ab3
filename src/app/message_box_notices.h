#pragma once

#include <QWidget>

#include "platform/notices.h"

namespace tessarin {

// Notices as modal message boxes captioned "Tessarin": information, or warning
// when serious; questions offer OK and Cancel.
class TMessageBoxNotices final : public Notices {
 public:
  // Boxes are shown over owner, or over the active window while it is null.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  void Notice(const std::string& text, bool serious) override;
  bool Ask(const std::string& text) override;
  SaveAnswer AskSave(const std::string& text) override;

 private:
  QWidget* owner_ = nullptr;
};

}  // namespace tessarin
