#include "cli/watch_command.h"

#include <chrono>
#include <filesystem>
#include <set>

#include "cli/output_files.h"
#include "platform/change_watch.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kMergeWindow{100};
constexpr size_t kNamedChanges = 3;

// The path as events and inputs are compared: "art/./x.png" and "art/" are "art/x.png" and "art".
std::string Normal(const std::string& path) {
  fs::path normal = fs::path(path).lexically_normal();
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal.string();
}

std::string ParentOf(const std::string& path) {
  const std::string parent = fs::path(path).parent_path().string();
  return Normal(parent.empty() ? "." : parent);
}

// What the inputs of the last run were made of, and so which changes matter.
class WatchedInputs {
 public:
  // Records the inputs and outputs of a run; the folders to watch.
  std::vector<std::string> Take(const PackOptions& options, const TExpandedInputs& expanded, const TPackRun& run) {
    files_.clear();
    folders_.clear();
    outputs_ = run.outputs;
    for (const auto& folder : expanded.folders) folders_.insert(Normal(folder));
    for (const auto& folder : run.folders) folders_.insert(Normal(folder));
    for (const auto& input : options.inputs) {
      if (folders_.count(Normal(input)) == 0) files_.insert(Normal(input));
    }
    for (const auto& font : options.fonts) files_.insert(Normal(font.path));
    for (const auto& text : options.charFiles) files_.insert(Normal(text));
    std::set<std::string> watched = folders_;
    for (const auto& file : files_) watched.insert(ParentOf(file));
    return {watched.begin(), watched.end()};
  }

  // Whether the change can alter what a run reads: a given file, a picture or
  // (when folders are entered) a folder in a folder read, or such a folder
  // itself; never a file that runs write, however it is spelled.
  bool Matters(const TChangedPath& change, const TInputScan& scan) const {
    const std::string path = Normal(change.path);
    if (outputs_.Holds(path)) return false;
    if (files_.count(path) > 0 || folders_.count(path) > 0) return true;
    if (folders_.count(ParentOf(path)) == 0) return false;
    return change.folder ? scan.recursive : IsImageFileName(path);
  }

 private:
  std::set<std::string> files_, folders_;
  TOwnOutputs outputs_;
};

std::string ChangesText(const std::vector<std::string>& paths) {
  if (paths.size() == 1) return paths[0] + " changed";
  std::string text = std::to_string(paths.size()) + " changes (";
  for (size_t i = 0; i < paths.size() && i < kNamedChanges; ++i) text += (i > 0 ? ", " : "") + paths[i];
  if (paths.size() > kNamedChanges) text += " and " + std::to_string(paths.size() - kNamedChanges) + " more";
  return text + ")";
}

class Watcher {
 public:
  Watcher(const PackOptions& options, Notices& notices, std::ostream& out, const PackReporting& reporting,
          TChangeWatch& watch)
      : options_(options), notices_(notices), out_(out), reporting_(reporting), watch_(watch) {}

  // Runs once; the summary line, or why nothing was packed.
  std::string Run() {
    std::string error;
    const auto expanded = ExpandInputs(options_.inputs, options_.scan, notices_, error);
    if (!expanded) {
      notices_.Notice(error, true);
      return "not packed; the previous outputs stay";
    }
    const TPackRun run = PackInputs(options_, expanded->inputs, notices_, reporting_, &memory_);
    memory_.pictures.ForgetUnused();
    for (const auto& folder : watch_.WatchFolders(inputs_.Take(options_, *expanded, run))) {
      notices_.Notice("Cannot watch folder: " + folder, false);
    }
    return run.summary.empty() ? "not packed; the previous outputs stay" : run.summary;
  }

  // The changes that matter, after waiting for some; nothing when asked to stop.
  std::optional<std::vector<std::string>> NextChanges() {
    for (;;) {
      const TChanges changes = watch_.Wait(kMergeWindow);
      if (changes.stop) return std::nullopt;
      std::vector<std::string> paths;
      for (const auto& change : changes.paths) {
        if (!inputs_.Matters(change, options_.scan)) continue;
        paths.push_back(change.path);
        memory_.pictures.Forget(change.path);
      }
      if (!paths.empty()) return paths;
    }
  }

  void Print(const std::string& line) {
    if (!options_.quiet) out_ << line << std::endl;
  }

 private:
  const PackOptions& options_;
  Notices& notices_;
  std::ostream& out_;
  const PackReporting& reporting_;
  TChangeWatch& watch_;
  TRunMemory memory_;
  WatchedInputs inputs_;
};

}  // namespace

int WatchAndPack(const PackOptions& options, Notices& notices, std::ostream& out, const PackReporting& reporting) {
  if (OutputsRepeat(options, notices)) return kExitUsage;
  std::string error;
  const auto watch = CreateChangeWatch(error);
  if (!watch) {
    notices.Notice(error, true);
    return kExitInput;
  }
  Watcher watcher(options, notices, out, reporting, *watch);
  watcher.Print(watcher.Run());
  watcher.Print("Watching the inputs for changes; Ctrl+C ends.");
  while (const auto changes = watcher.NextChanges()) {
    const auto start = std::chrono::steady_clock::now();
    const std::string summary = watcher.Run();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    watcher.Print(ChangesText(*changes) + ": " + summary + "; " + std::to_string(ms.count()) + " ms");
  }
  return kExitDone;
}

}  // namespace tessarin
