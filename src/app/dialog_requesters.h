#pragma once

#include <QString>
#include <QWidget>

#include "platform/requesters.h"

namespace tessarin {

// Requesters as Qt's file, folder and colour dialogs.
class TDialogRequesters final : public Requesters {
 public:
  void SetOwner(QWidget* owner) { owner_ = owner; }

  std::string RequestFile(const std::string& title, const std::string& filter, bool save,
                          const std::string& initialPath) override;
  std::vector<std::string> RequestFiles(const std::string& title, const std::string& filter,
                                        const std::string& initialPath) override;
  std::string RequestDir(const std::string& title, const std::string& initialPath) override;
  std::optional<RequestedColor> RequestColor(const RequestedColor& initial) override;
  // A message box with Recover, Discard and Later.
  RecoveryChoice RequestRecovery(const std::string& question) override;
  OpenChoice RequestOpenChoice(const std::string& path) override;

  // A filter text as Qt's name filter list: "Gfx Files (*.png *.jpg);;All Files (*)".
  static QString QtFilter(const std::string& filter);

 private:
  QWidget* owner_ = nullptr;
};

}  // namespace tessarin
