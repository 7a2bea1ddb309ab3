/*
 * Offers the recovery files of runs that ended without saving, in the order ClaimLeftRecoveryFiles
 * gives them. Offer deals with one file. A file whose project path cannot be read is reported and
 * kept. Recover loads the file into the document and hands it to the keeper, Discard deletes it,
 * and Later keeps it. The first file whose work reaches the document ends the loop.
 */
#include "app/recovery_offer.h"

#include <QDir>
#include <QStandardPaths>
#include <filesystem>

#include "document/recovery_file.h"

namespace tessarin {
namespace {

std::string Question(const std::string& projectPath) {
  // An empty path means the lost work had never been saved as a project.
  const std::string work = projectPath.empty() ? "an untitled project" : projectPath;
  return "Tessarin ended without saving the changes to " + work + ". Recover them?";
}

// True when the file's work became the document.
bool Offer(const std::string& file, TRecoveryKeeper& keeper, TDocument& document, Requesters& requesters,
           Notices& notices) {
  const std::optional<std::string> project = RecoveredProjectPath(file);
  if (!project) {
    notices.Notice("Recovery Failed: " + file + " is no recovery file of Tessarin; it is left as it is.", true);
    return false;
  }
  switch (requesters.RequestRecovery(Question(*project))) {
    case RecoveryChoice::Recover:
      // A failed recovery still returns true, since part of the file is in the document; no
      // further file is offered, and this one is not adopted.
      if (const auto failure = RecoverDocument(document, file)) {
        notices.Notice("Recovery Failed: " + *failure + "; what was read is shown, and the file is kept.", true);
        return true;
      }
      // From here the keeper holds the file under this run's name, so it guards the recovered work
      // until the next write.
      keeper.Adopt(file);
      return true;
    case RecoveryChoice::Discard: {
      std::error_code ignored;  // a file that went meanwhile is discarded already
      std::filesystem::remove(file, ignored);
      return false;
    }
    case RecoveryChoice::Later: return false;
  }
  // Reached only by a choice outside the three listed.
  return false;
}

}  // namespace

std::string RecoveryFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // The path is GenericDataLocation joined with tessarin/recovery.
  return QDir(data).filePath("tessarin/recovery").toStdString();
}

void OfferRecovery(TRecoveryKeeper& keeper, TDocument& document, Requesters& requesters, Notices& notices,
                   const std::string& folder) {
  for (const TRecoveryClaim& claim : ClaimLeftRecoveryFiles(folder)) {
    if (Offer(claim.file, keeper, document, requesters, notices)) return;
  }
}

}  // namespace tessarin
