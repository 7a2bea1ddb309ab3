#pragma once

#include <string>

#include "document/texture_settings.h"
#include "files/export_settings.h"
#include "sheet/sheet.h"

namespace tessarin {

// What a step may change, as flags for the document's observers.
enum TChangeFlags : unsigned {
  kSheetChanged = 1,
  kTextureChanged = 2,
  kPathsChanged = 4,
  kHistoryChanged = 8,
  kExportChanged = 16,
};

// The state that steps change.
struct TDocumentState {
  TSheet& sheet;
  TTextureSettings& texture;
  TExportSettings& exportSettings;  // all but the texture size and spacing, which are texture's
};

// One named change of the document that can be undone and done again. A step
// is recorded after its change was made: Redo makes it again after Undo. Each
// step keeps what it changed, never a copy of the sheet. The sheet's format and
// sort key, which many changes touch, are kept for every step here.
class TStep {
 public:
  explicit TStep(std::string name) : name_(std::move(name)) {}
  virtual ~TStep() = default;

  const std::string& Name() const { return name_; }
  // The TChangeFlags that undoing or redoing this step raises.
  virtual unsigned Changes() const { return kSheetChanged; }

  // The sheet's format and sort key before and after the change.
  void KeepSheetKeys(int formatBefore, int sortBefore, const TSheet& after);

  void Undo(TDocumentState& state);
  void Redo(TDocumentState& state);

 protected:
  virtual void UndoChange(TDocumentState& state) = 0;
  virtual void RedoChange(TDocumentState& state) = 0;

 private:
  struct TSheetKeys {
    int loadedFormat = 0;
    int sortMode = 0;
  };

  std::string name_;
  TSheetKeys before_;
  TSheetKeys after_;
};

}  // namespace tessarin
