#pragma once

#include <string>
#include <vector>

#include "document/step.h"

namespace tessarin {

// An entry's name and picture file.
struct TEntryNaming {
  RectPtr entry;
  std::string name;
  std::string file;

  static TEntryNaming Capture(const RectPtr& entry) { return {entry, entry->name, entry->file}; }
  // Gives the entry this name (unique in the sheet) and file.
  void Restore(TSheet& sheet) const;
};

// Entries given other names and files, kept as they were before and after.
class TRenameStep final : public TStep {
 public:
  TRenameStep(std::string name, std::vector<TEntryNaming> before, std::vector<TEntryNaming> after)
      : TStep(std::move(name)), before_(std::move(before)), after_(std::move(after)) {}

 protected:
  void UndoChange(TDocumentState& state) override { Restore(state.sheet, before_); }
  void RedoChange(TDocumentState& state) override { Restore(state.sheet, after_); }

 private:
  static void Restore(TSheet& sheet, const std::vector<TEntryNaming>& namings);

  std::vector<TEntryNaming> before_;
  std::vector<TEntryNaming> after_;
};

}  // namespace tessarin
