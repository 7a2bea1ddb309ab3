#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/group_step.h"
#include "document/history.h"
#include "document/texture_settings.h"
#include "sheet/disk_check.h"
#include "sheet/sheet.h"

namespace tessarin {

// Told of every change of a document; flags are TChangeFlags.
class TDocumentObserver {
 public:
  virtual ~TDocumentObserver() = default;
  virtual void DocumentChanged(unsigned flags) = 0;
};

// One project being edited: the sheet, the texture it is packed into, the
// project and texture files, and the history of named steps that changed them.
// Every change of the entries, their order, links and pictures, and of the
// texture settings goes through a method here and becomes one step; the
// document is modified exactly when the history is away from its clean point.
class TDocument {
 public:
  TDocument(Notices& notices, TTextureSettings texture, unsigned colorSeed);

  // The sheet, for reading and for what is no change of the project: the
  // selection and the places the packing gives.
  TSheet& Sheet() { return sheet_; }
  const TSheet& Sheet() const { return sheet_; }
  const TTextureSettings& Texture() const { return texture_; }
  const std::string& ProjectPath() const { return projectPath_; }
  const std::string& TexturePath() const { return texturePath_; }

  void AddObserver(TDocumentObserver& observer);
  void RemoveObserver(TDocumentObserver& observer);

  // An untitled document: no entries, no history, no files, the given texture.
  void Reset(TTextureSettings texture);
  // The project now lives at path, as it stands (after a save).
  void MarkSaved(const std::string& path);
  // The document as its sheet now holds it, exported by settings (with the
  // texture's size and spacing) and belonging at the paths, but held by no
  // file: a fresh history without a saved point, so it is modified until saved.
  void BecomeUnsaved(const TExportSettings& settings, const std::string& projectPath, const std::string& texturePath);
  // Makes the project file at path the document, as its file holds it: its
  // entries, texture size and spacing, export settings and path, with a history
  // that starts here, clean. A file that cannot be read whole changes nothing
  // (the notices say why); false then.
  bool Open(const std::string& path);
  // Appends the entries of the project file at path as one step, "Add " and
  // the file's name; the document keeps its own path and settings. A file that
  // cannot be read whole adds nothing (the notices say why); false then.
  bool AddProject(const std::string& path);
  void SetTexturePath(const std::string& path);
  bool IsModified() const { return !history_.IsClean(); }

  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  // The name of the step Undo or Redo would take; empty when none.
  std::string UndoName() const;
  std::string RedoName() const;
  void Undo();
  void Redo();
  // The names of every step, done or undone, oldest first, and how many of them are done.
  std::vector<std::string> StepNames() const;
  size_t DoneSteps() const { return history_.Done(); }
  // Undoes or redoes steps until done of them are done (at most all).
  void GoToStep(size_t done);

  // Runs add, which appends entries to the sheet, as the step stepName; the entries
  // appended (none: no step).
  std::vector<RectPtr> AddEntries(const std::string& stepName, const std::function<void(TSheet&)>& add);
  // Takes the entry out of the sheet; false when it is not in it. A picture
  // of a kept folder is excluded from it in the same step, so that reading
  // the folder again does not bring it back until the step is undone.
  bool Remove(const RectPtr& entry);
  // Moves the entry one place toward the front (-1) or back (+1); false when it cannot move.
  bool MoveEntry(const RectPtr& entry, int direction);
  // Sorts the sheet by the key (0 area, 1 longest side, 2 perimeter).
  void Sort(int mode);
  // Puts the sheet's entries in the order given, which holds each of them once,
  // as the step stepName; false (no step) when that is the order they have.
  bool Reorder(const std::string& stepName, const std::vector<RectPtr>& order);
  // Runs change, which may alter the animation links of the entries given and
  // nothing else, as the step stepName when it returns true.
  bool ChangeLinks(const std::string& stepName, const std::vector<RectPtr>& entries,
                   const std::function<bool(TSheet&)>& change);
  // Runs change, which may alter the pictures (with their sizes, file times and
  // undo stacks) of the entries given and nothing else, as the step stepName when it returns true.
  bool ChangePictures(const std::string& stepName, const std::vector<RectPtr>& entries,
                      const std::function<bool(TSheet&)>& change);
  // Gives the entries the files their pictures were renamed to on disk, and
  // the names those files ask for, as the step stepName; false (no step) when there are none.
  bool FollowRenames(const std::string& stepName, const std::vector<TRenamedFile>& renames);
  // Gives the entry the name, made unique among the others as the sheet makes
  // names, as the step "Rename". An empty name is refused with a notice that
  // says so; false (no step) then, and when the name is the entry's own.
  bool RenameEntry(const RectPtr& entry, const std::string& name);
  // Sets the entry's pivot, or with none clears it, as one step; false (no step) when unchanged.
  bool SetPivot(const RectPtr& entry, std::optional<TPivot> pivot);
  // Sets the entry's nine-slice data, or with none clears it, as one step; false (no step) when unchanged.
  bool SetNineSlice(const RectPtr& entry, std::optional<TNineSlice> nineSlice);
  // Runs changes, which change the document through its other methods, as one
  // step named stepName (none when they changed nothing).
  void Together(const std::string& stepName, const std::function<void()>& changes);

  // Sets the texture's size and spacing; false (no step) when they are unchanged.
  bool SetTexture(const std::string& stepName, TTextureSettings texture);

  // How the sheet is exported, with the texture's size and spacing.
  TExportSettings ExportSettings() const;
  // Sets how the sheet is exported, but for the texture's size and spacing,
  // which SetTexture sets; false (no step) when nothing changes.
  bool SetExportSettings(const std::string& stepName, TExportSettings settings);

 private:
  template <typename State>
  bool ChangeStates(const std::string& stepName, const std::vector<RectPtr>& entries,
                    const std::function<bool(TSheet&)>& change);
  // The removal of the entry, with its picture excluded from the kept folders when they hold it.
  std::unique_ptr<TStep> KeepingOutOfFolders(std::unique_ptr<TStep> removal, const TRect& entry);
  // Records a made change whose sheet keys were these before.
  void Record(std::unique_ptr<TStep> step, int formatBefore, int sortBefore);
  void Notify(unsigned flags);

  TSheet sheet_;
  TTextureSettings texture_;
  TExportSettings exportSettings_;  // its texture size and spacing are kept at their defaults: texture_ holds them
  std::string projectPath_;
  std::string texturePath_;
  THistory history_;
  std::vector<TDocumentObserver*> observers_;
  std::unique_ptr<TGroupStep> group_;  // where steps go while Together runs
};

}  // namespace tessarin
