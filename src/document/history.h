#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/step.h"

namespace tessarin {

// The steps of a document in the order they were made, with the point up to
// which they are done and the point at which the document matched its file
// (the clean point). Recording a step drops the steps that were undone.
class THistory {
 public:
  // Records a step whose change is already made.
  void Record(std::unique_ptr<TStep> step);
  bool CanUndo() const { return done_ > 0; }
  // How many steps there are, and how many of them, from the first, are done.
  size_t Count() const { return steps_.size(); }
  size_t Done() const { return done_; }
  // The step at index (below Count()).
  const TStep& At(size_t index) const { return *steps_[index]; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The step that Undo or Redo would take; null when there is none.
  TStep* NextUndo() const { return CanUndo() ? steps_[done_ - 1].get() : nullptr; }
  TStep* NextRedo() const { return CanRedo() ? steps_[done_].get() : nullptr; }
  // Moves the done point one step back or on; the caller undoes or redoes that step.
  void StepBack() { --done_; }
  void StepOn() { ++done_; }

  // The document now matches its file.
  void SetClean() { clean_ = done_; }
  bool IsClean() const { return clean_ == done_; }
  // No state of the history matches a file any more, not even the present one.
  void ForgetClean() { clean_.reset(); }
  // Forgets every step; the document is clean.
  void Clear();

 private:
  std::vector<std::unique_ptr<TStep>> steps_;
  size_t done_ = 0;
  std::optional<size_t> clean_ = 0;  // nothing once the steps that led to it are dropped
};

}  // namespace tessarin
