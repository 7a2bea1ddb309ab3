#pragma once

#include <memory>
#include <vector>

#include "document/step.h"

namespace tessarin {

// Steps made together as one: undone in reverse order, redone in order.
class TGroupStep final : public TStep {
 public:
  explicit TGroupStep(std::string name) : TStep(std::move(name)) {}
  void Add(std::unique_ptr<TStep> step) { steps_.push_back(std::move(step)); }
  bool Empty() const { return steps_.empty(); }
  unsigned Changes() const override;

 protected:
  void UndoChange(TDocumentState& state) override;
  void RedoChange(TDocumentState& state) override;

 private:
  std::vector<std::unique_ptr<TStep>> steps_;
};

}  // namespace tessarin
