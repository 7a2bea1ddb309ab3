#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessarin {

struct RequestedColor {
  int r = 0;
  int g = 0;
  int b = 0;
};

// What becomes of the work that a run which ended without saving left behind:
// it becomes the document, it is thrown away, or it waits for a later start.
enum class RecoveryChoice { Recover, Discard, Later };

// What becomes of a project opened over a sheet that has entries: it replaces
// the sheet, its entries are added to the sheet, or nothing is opened.
enum class OpenChoice { Replace, Add, Cancel };

// File, folder and colour requesters, and the choice of how a project opens;
// an empty text (or nothing, or Cancel) means cancelled.
class Requesters {
 public:
  virtual ~Requesters() = default;
  // Whether the unsaved work the question describes is recovered, discarded or kept for later.
  virtual RecoveryChoice RequestRecovery(const std::string& question) = 0;
  // One file; filter is a filter text (see ParseFileFilter); save selects a save requester.
  virtual std::string RequestFile(const std::string& title, const std::string& filter, bool save,
                                  const std::string& initialPath) = 0;
  // Several existing files to open, as full paths in the order the requester gives them;
  // empty when cancelled.
  virtual std::vector<std::string> RequestFiles(const std::string& title, const std::string& filter,
                                                const std::string& initialPath) = 0;
  virtual std::string RequestDir(const std::string& title, const std::string& initialPath) = 0;
  virtual std::optional<RequestedColor> RequestColor(const RequestedColor& initial) = 0;
  // Whether the project file at path replaces the sheet or adds its entries to it.
  virtual OpenChoice RequestOpenChoice(const std::string& path) = 0;
};

}  // namespace tessarin
