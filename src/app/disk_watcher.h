#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/input_paths.h"

namespace tessarin {

// Brings changes on disk into the document. It watches the files of the
// picture entries and the folders the project keeps: a changed file is read
// again as one step, "Reload from disk", unless its picture carries applied
// effects, which are never dropped silently (the entry is marked changed on
// disk and Reload is the user's choice); a removed file marks its entry; new
// pictures in a kept folder are added as one step, "Add from disk". Changes
// within a tenth of a second of each other are brought in together.
class TDiskWatcher final : public QObject, public TDocumentObserver {
  Q_OBJECT

 public:
  TDiskWatcher(TDocument& document, QObject* parent);
  ~TDiskWatcher() override;

  void DocumentChanged(unsigned flags) override;
  // Brings in what changed so far, as the timer does after the last change.
  void BringInChanges();

 signals:
  // Entries were marked, or their marks cleared, without a step.
  void MarksChanged();

 private:
  void FileChanged(const QString& path);
  void FolderChanged(const QString& path);
  void Rewatch();
  void AddNewPictures();
  std::vector<std::string> KeptFolders() const;
  // Reads the kept folders' trees, and keeps the folders found in them.
  std::optional<TExpandedInputs> ReadKeptFolders();

  TDocument& document_;
  QFileSystemWatcher watcher_;
  QTimer settle_;   // brings changes in once they settle
  QTimer rewatch_;  // watches what the document now holds
  std::set<std::string> changedFiles_;
  std::set<std::string> changedFolders_;
  // The folders the kept folders' trees held when last read: read again only
  // when the kept folders or the project's place change, or a folder does,
  // not after every edit of the sheet.
  std::vector<std::string> keptTree_;
  bool keptTreeStale_ = true;
};

}  // namespace tessarin
