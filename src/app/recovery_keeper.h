#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <string>

#include "document/document.h"
#include "document/recovery_folder.h"
#include "document/recovery_writer.h"

namespace tessarin {

// Keeps the document's unsaved work in this run's recovery file: a little
// after each step, while anything is unsaved, the document is taken as it
// stands and written on the writer's thread; once nothing is unsaved, and
// when the program ends cleanly, the file is removed.
class TRecoveryKeeper final : public QObject, public TDocumentObserver {
  Q_OBJECT

 public:
  // How long after a step the work is written: steps that follow within it are written together.
  static constexpr int kDelayMs = 2000;

  TRecoveryKeeper(TDocument& document, TRecoveryClaim claim);
  // Removes the recovery file: the run ends with nothing left to recover.
  ~TRecoveryKeeper() override;

  void DocumentChanged(unsigned flags) override;
  // Takes another run's recovery file, whose work the document now holds, as
  // this run's own, so that the work stays safe until it is written anew.
  void Adopt(const std::string& file);
  const std::string& File() const { return claim_.file; }
  // Waits until what was handed to the writer is on disk.
  void WaitWritten() { writer_.WaitIdle(); }

 signals:
  // A write failed, with the reason; the document is unchanged.
  void WriteFailed(const QString& reason);

 private:
  void WriteNow();

  TDocument& document_;
  TRecoveryClaim claim_;
  TRecoveryWriter writer_;
  QTimer delay_;
};

}  // namespace tessarin
