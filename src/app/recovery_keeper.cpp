#include "app/recovery_keeper.h"

#include <filesystem>

#include "document/recovery_file.h"

namespace tessarin {

TRecoveryKeeper::TRecoveryKeeper(TDocument& document, TRecoveryClaim claim)
    : document_(document),
      claim_(std::move(claim)),
      writer_(claim_.file, [this](const std::string& reason) {
        // Told on the writer's thread; the signal goes out on this object's.
        QMetaObject::invokeMethod(this, [this, reason] { emit WriteFailed(QString::fromStdString(reason)); },
                                  Qt::QueuedConnection);
      }) {
  delay_.setSingleShot(true);
  delay_.setInterval(kDelayMs);
  connect(&delay_, &QTimer::timeout, this, &TRecoveryKeeper::WriteNow);
  document_.AddObserver(*this);
}

TRecoveryKeeper::~TRecoveryKeeper() {
  document_.RemoveObserver(*this);
  writer_.Remove();
  writer_.WaitIdle();
}

void TRecoveryKeeper::DocumentChanged(unsigned) {
  if (!document_.IsModified()) {
    delay_.stop();
    writer_.Remove();
    return;
  }
  // Not restarted by each step, so that steps in quick succession never put the write off for long.
  if (!delay_.isActive()) delay_.start();
}

void TRecoveryKeeper::Adopt(const std::string& file) {
  writer_.WaitIdle();
  std::error_code error;
  std::filesystem::rename(file, claim_.file, error);
  if (error) emit WriteFailed(QString::fromStdString(file + ": " + error.message()));
}

void TRecoveryKeeper::WriteNow() {
  if (document_.IsModified()) writer_.Write(SnapshotForRecovery(document_));
}

}  // namespace tessarin
