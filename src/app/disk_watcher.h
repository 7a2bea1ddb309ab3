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
#include "sheet/disk_check.h"

namespace tessarin {

// Brings changes on disk into the document. It watches the files of the
// picture entries and the folders the project keeps: a changed file is read
// again as one step, "Reload from disk", unless its picture carries applied
// effects, which are never dropped silently (the entry is marked changed on
// disk and Reload is the user's choice); a removed file marks its entry; new
// pictures in a kept folder are added as one step, "Add from disk", but for
// those the user removed; a file renamed in a kept folder renames its entry,
// "Rename from disk". Each change is brought in once: a reload the user undid
// stays undone until the file changes again. Entries new to the watcher (a
// project just opened) are compared with their files at once. Changes within
// a tenth of a second of each other are brought in together.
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
  // Compares the entries never looked at with their files.
  void LookAtNewEntries();
  // Reloads the entries whose files the news changed, and shows every mark.
  void BringInNews(const std::set<std::string>& news);
  // Adds the kept folders' new pictures, or renames the entries whose files they are.
  void AddNewPictures();
  // The pictures of the kept folders that no entry holds, but those the user
  // removed and the exports' own outputs.
  std::vector<TImageFile> NewKeptPictures();
  // Renames the entries whose missing files are among the files under another
  // name, and takes those out of the files.
  void RenameMovedEntries(std::vector<TImageFile>& files);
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
  TDiskLook look_;
  std::string projectPath_;     // the project whose kept folders were last read
  bool projectChanged_ = true;  // another project: its folders' new pictures are added
};

}  // namespace tessarin
