#pragma once

#include <vector>

#include "document/entry_state.h"
#include "document/step.h"

namespace tessarin {

// Entries appended to the end of the sheet, with the links they had among themselves.
class TAddStep final : public TStep {
 public:
  TAddStep(std::string name, std::vector<RectPtr> added);

 protected:
  void UndoChange(TDocumentState& state) override;
  void RedoChange(TDocumentState& state) override;

 private:
  std::vector<TEntryLinks> added_;
};

// One entry taken out of the sheet: where it stood, and the links of the
// entry, its root and its frames.
class TRemoveStep final : public TStep {
 public:
  // Made before the removal.
  TRemoveStep(const TSheet& sheet, const RectPtr& entry);

 protected:
  void UndoChange(TDocumentState& state) override;
  void RedoChange(TDocumentState& state) override;

 private:
  RectPtr entry_;
  RectPtr next_;  // the entry that followed it; null when it was last
  std::vector<TEntryLinks> links_;
};

// One entry moved one place toward the front (-1) or back (+1) of the sheet.
class TMoveStep final : public TStep {
 public:
  TMoveStep(RectPtr entry, int direction);

 protected:
  void UndoChange(TDocumentState& state) override;
  void RedoChange(TDocumentState& state) override;

 private:
  void Move(TSheet& sheet, int direction) const;

  RectPtr entry_;
  int direction_;
};

// A new order of the whole sheet (a sort).
class TOrderStep final : public TStep {
 public:
  TOrderStep(std::string name, std::vector<RectPtr> before, const TSheet& after);

 protected:
  void UndoChange(TDocumentState& state) override { Apply(state.sheet, before_); }
  void RedoChange(TDocumentState& state) override { Apply(state.sheet, after_); }

 private:
  static void Apply(TSheet& sheet, const std::vector<RectPtr>& order);

  std::vector<RectPtr> before_;
  std::vector<RectPtr> after_;
};

// A change of some entries' State (links or pictures), kept as it was before and after.
template <typename State>
class TEntryStateStep final : public TStep {
 public:
  TEntryStateStep(std::string name, std::vector<State> before, const std::vector<RectPtr>& entries)
      : TStep(std::move(name)), before_(std::move(before)), after_(CaptureAll<State>(entries)) {}

 protected:
  void UndoChange(TDocumentState&) override { RestoreAll(before_); }
  void RedoChange(TDocumentState&) override { RestoreAll(after_); }

 private:
  std::vector<State> before_;
  std::vector<State> after_;
};

inline TTextureSettings& TextureOf(TDocumentState& state) { return state.texture; }
inline TExportSettings& ExportSettingsOf(TDocumentState& state) { return state.exportSettings; }

// A change of one of the document's settings: where the state keeps them, and
// what observers are told.
template <typename Settings, Settings& (*Kept)(TDocumentState&), unsigned Flags>
class TSettingsStep final : public TStep {
 public:
  TSettingsStep(std::string name, Settings before, Settings after)
      : TStep(std::move(name)), before_(std::move(before)), after_(std::move(after)) {}
  unsigned Changes() const override { return Flags; }

 protected:
  void UndoChange(TDocumentState& state) override { Kept(state) = before_; }
  void RedoChange(TDocumentState& state) override { Kept(state) = after_; }

 private:
  Settings before_;
  Settings after_;
};

// A change of the texture's size or spacing.
using TTextureStep = TSettingsStep<TTextureSettings, TextureOf, kSheetChanged | kTextureChanged>;
// A change of how the sheet is exported.
using TExportSettingsStep = TSettingsStep<TExportSettings, ExportSettingsOf, kExportChanged>;

}  // namespace tessarin
