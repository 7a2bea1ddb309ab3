/*
 * Keeps a QFileSystemWatcher aimed at the entries' files, their folders and the kept folders'
 * trees, and turns what it reports into document steps. Notifications collect in changedFiles_ and
 * changedFolders_ and restart settle_, so a burst is handled once by BringInChanges, a tenth of a
 * second after its last event. Document changes restart the zero-delay rewatch_ instead, so
 * Rewatch runs once after the current handling. look_ remembers what each file was like and yields
 * only real news, which BringInNews turns into reloads and marks.
 */
#include "app/disk_watcher.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "document/entry_commands.h"
#include "files/export_settings.h"
#include "files/kept_folders.h"
#include "files/own_outputs.h"
#include "sheet/folder_files.h"

namespace tessarin {
namespace {

constexpr int kSettleMs = 100;

// A bare file name has an empty parent, which is taken as the current folder ".".
std::string FolderOf(const std::string& file) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace

TDiskWatcher::TDiskWatcher(TDocument& document, QObject* parent) : QObject(parent), document_(document) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  rewatch_.setSingleShot(true);
  // With a zero interval the timer fires once control returns to the event loop, so several starts
  // within one handling give one Rewatch.
  rewatch_.setInterval(0);
  connect(&rewatch_, &QTimer::timeout, this, &TDiskWatcher::Rewatch);
  connect(&settle_, &QTimer::timeout, this, &TDiskWatcher::BringInChanges);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TDiskWatcher::FileChanged);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TDiskWatcher::FolderChanged);
  document_.AddObserver(*this);
  // projectChanged_ starts true, so this first Rewatch also adds the kept folders' new pictures.
  Rewatch();
}

TDiskWatcher::~TDiskWatcher() { document_.RemoveObserver(*this); }

void TDiskWatcher::DocumentChanged(unsigned flags) {
  // The kept folders come from the export settings and are resolved against the project path, so a
  // change to either makes the tree be read again.
  if (flags & (kExportChanged | kPathsChanged)) keptTreeStale_ = true;
  if (flags & kPathsChanged) {
    // A document with no history is one opened afresh: its entries are compared anew.
    if (!document_.CanUndo() && !document_.CanRedo()) look_.Forget();
    // ORed in, because only Rewatch clears it and a later change must not hide an earlier one.
    projectChanged_ = projectChanged_ || document_.ProjectPath() != projectPath_;
  }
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
  // E.g. entry "img/a.png" with "img" among the changed folders puts "img/a.png" among the files
  // to look at again.
  for (const auto& entry : document_.Sheet().rectList) {
    if (!entry->file.empty() && folders.count(FolderOf(entry->file)) > 0) files.insert(entry->file);
  }
  const std::set<std::string> news = look_.LookAgain(files);
  if (!folders.empty()) AddNewPictures();
  BringInNews(news);
  // Rewatch so that paths added or dropped by these steps are watched or let go.
  Rewatch();
}

void TDiskWatcher::BringInNews(const std::set<std::string>& news) {
  const std::vector<RectPtr> reload = EntriesToReload(document_.Sheet(), look_, news);
  if (!reload.empty()) ReloadFromDisk(document_, reload);
  if (MarkEntries(document_.Sheet(), look_)) emit MarksChanged();
}

void TDiskWatcher::LookAtNewEntries() {
  const std::set<std::string> unseen = look_.Unseen(document_.Sheet());
  BringInNews(look_.LookAgain(unseen));
}

std::optional<TExpandedInputs> TDiskWatcher::ReadKeptFolders() {
  SilentNotices quiet;  // a folder that went away is no news while it is being changed
  std::string error;
  std::optional<TExpandedInputs> expanded = ExpandInputs(KeptFolders(), document_.ExportSettings().scan, quiet, error);
  // A failed read leaves no kept tree, so those folders go unwatched until a later read.
  keptTree_ = expanded ? expanded->folders : std::vector<std::string>{};
  keptTreeStale_ = false;
  return expanded;
}

std::vector<TImageFile> TDiskWatcher::NewKeptPictures() {
  const std::optional<TExpandedInputs> expanded = ReadKeptFolders();
  if (!expanded) return {};
  const TExportSettings settings = document_.ExportSettings();
  const std::string& project = document_.ProjectPath();
  // Excluded files are dropped first, then the exports' outputs, so an export written into a kept
  // folder is not added back as pictures.
  const std::vector<PackInput> pictures = WithoutExcluded(expanded->inputs, KeptPaths(settings.excluded, project));
  return NewFolderFiles(document_.Sheet(), WithoutOwnOutputs(pictures, {}, ExportOutputs(settings, project)));
}

void TDiskWatcher::RenameMovedEntries(std::vector<TImageFile>& files) {
  const std::vector<TRenamedFile> renames = FindRenames(document_.Sheet(), look_, files);
  std::set<std::string> renamed;
  for (const auto& rename : renames) renamed.insert(rename.file.path);
  // Renamed files are taken out so they are not also added as new entries.
  std::erase_if(files, [&renamed](const TImageFile& file) { return renamed.count(file.path) > 0; });
  // The new paths are looked at again only when the document followed the renames; that look's
  // news is not used.
  if (document_.FollowRenames("Rename from disk", renames)) look_.LookAgain(renamed);
}

void TDiskWatcher::AddNewPictures() {
  std::vector<TImageFile> files = NewKeptPictures();
  RenameMovedEntries(files);
  if (files.empty()) return;
  document_.AddEntries("Add from disk", [&files](TSheet& sheet) {
    sheet.LoadAll(files, [](const RectPtr&) { return true; }, TLoadAids{});
  });
}

std::vector<std::string> TDiskWatcher::KeptFolders() const {
  return KeptPaths(document_.ExportSettings().folders, document_.ProjectPath());
}

void TDiskWatcher::Rewatch() {
  // The entries looked at first, so that a file renamed while the project was closed is followed.
  LookAtNewEntries();
  if (projectChanged_) {
    projectChanged_ = false;
    projectPath_ = document_.ProjectPath();
    AddNewPictures();
  }
  // std::set keeps both collections sorted, as std::set_difference needs.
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
  // gone holds paths that are watched but no longer wanted, and added holds paths that are wanted
  // but not watched; only these differences go to the watcher.
  std::set_difference(watched.begin(), watched.end(), wanted.begin(), wanted.end(), std::back_inserter(gone));
  std::set_difference(wanted.begin(), wanted.end(), watched.begin(), watched.end(), std::back_inserter(added));
  if (!gone.isEmpty()) watcher_.removePaths(gone);
  // Paths that are missing cannot be watched; their folders' changes bring them back.
  if (!added.isEmpty()) watcher_.addPaths(added);
}

}  // namespace tessarin
