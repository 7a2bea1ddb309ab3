#include "app/disk_watcher.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "document/entry_commands.h"
#include "files/export_settings.h"
#include "files/own_outputs.h"
#include "sheet/disk_check.h"
#include "sheet/folder_files.h"

namespace tessarin {
namespace {

constexpr int kSettleMs = 100;

std::string FolderOf(const std::string& file) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace

TDiskWatcher::TDiskWatcher(TDocument& document, QObject* parent) : QObject(parent), document_(document) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  rewatch_.setSingleShot(true);
  rewatch_.setInterval(0);
  connect(&rewatch_, &QTimer::timeout, this, &TDiskWatcher::Rewatch);
  connect(&settle_, &QTimer::timeout, this, &TDiskWatcher::BringInChanges);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TDiskWatcher::FileChanged);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TDiskWatcher::FolderChanged);
  document_.AddObserver(*this);
  Rewatch();
}

TDiskWatcher::~TDiskWatcher() { document_.RemoveObserver(*this); }

void TDiskWatcher::DocumentChanged(unsigned flags) {
  if (flags & (kExportChanged | kPathsChanged)) keptTreeStale_ = true;
  // Once after a burst of changes, not for each.
  if (flags & (kSheetChanged | kExportChanged | kPathsChanged)) rewatch_.start();
}

void TDiskWatcher::FileChanged(const QString& path) {
  changedFiles_.insert(path.toStdString());
  settle_.start();
}

void TDiskWatcher::FolderChanged(const QString& path) {
  changedFolders_.insert(path.toStdString());
  settle_.start();
}

void TDiskWatcher::BringInChanges() {
  settle_.stop();
  // A file replaced by a rename shows as a change of its folder only.
  std::set<std::string> files = std::exchange(changedFiles_, {});
  const std::set<std::string> folders = std::exchange(changedFolders_, {});
  for (const auto& entry : document_.Sheet().rectList) {
    if (!entry->file.empty() && folders.count(FolderOf(entry->file)) > 0) files.insert(entry->file);
  }
  const TDiskCheck check = CheckFiles(document_.Sheet(), files);
  if (!check.reload.empty()) ReloadFromDisk(document_, check.reload);
  if (!folders.empty()) AddNewPictures();
  if (check.marked) emit MarksChanged();
  Rewatch();
}

std::optional<TExpandedInputs> TDiskWatcher::ReadKeptFolders() {
  SilentNotices quiet;  // a folder that went away is no news while it is being changed
  std::string error;
  std::optional<TExpandedInputs> expanded = ExpandInputs(KeptFolders(), document_.ExportSettings().scan, quiet, error);
  keptTree_ = expanded ? expanded->folders : std::vector<std::string>{};
  keptTreeStale_ = false;
  return expanded;
}

void TDiskWatcher::AddNewPictures() {
  const std::optional<TExpandedInputs> expanded = ReadKeptFolders();
  if (!expanded) return;
  const std::vector<TImageFile> files = NewFolderFiles(
      document_.Sheet(), WithoutOwnOutputs(expanded->inputs, {}, ExportOutputs(document_.ExportSettings(), document_.ProjectPath())));
  if (files.empty()) return;
  document_.AddEntries("Add from disk", [&files](TSheet& sheet) {
    sheet.LoadAll(files, [](const RectPtr&) { return true; }, TLoadAids{});
  });
}

std::vector<std::string> TDiskWatcher::KeptFolders() const {
  std::vector<std::string> folders;
  for (const auto& folder : document_.ExportSettings().folders) {
    folders.push_back(OutputOfProject(folder, document_.ProjectPath()));
  }
  return folders;
}

void TDiskWatcher::Rewatch() {
  std::set<QString> wanted;
  for (const auto& entry : document_.Sheet().rectList) {
    if (entry->file.empty()) continue;
    wanted.insert(QString::fromStdString(entry->file));
    wanted.insert(QString::fromStdString(FolderOf(entry->file)));
  }
  if (keptTreeStale_) ReadKeptFolders();
  for (const auto& folder : keptTree_) wanted.insert(QString::fromStdString(folder));
  const QStringList files = watcher_.files(), folders = watcher_.directories();
  std::set<QString> watched(files.begin(), files.end());
  watched.insert(folders.begin(), folders.end());
  QStringList gone, added;
  std::set_difference(watched.begin(), watched.end(), wanted.begin(), wanted.end(), std::back_inserter(gone));
  std::set_difference(wanted.begin(), wanted.end(), watched.begin(), watched.end(), std::back_inserter(added));
  if (!gone.isEmpty()) watcher_.removePaths(gone);
  // Paths that are missing cannot be watched; their folders' changes bring them back.
  if (!added.isEmpty()) watcher_.addPaths(added);
}

}  // namespace tessarin
