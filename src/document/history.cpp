/*
 * Records new steps over the undone ones and empties the history back to a clean start.
 */
#include "document/history.h"

namespace tessarin {

void THistory::Record(std::unique_ptr<TStep> step) {
  steps_.resize(done_);
  // The steps from done_ on were just dropped, so a clean point among them can never be reached
  // again; with done_ 2 and clean_ 3 it is forgotten.
  if (clean_ && *clean_ > done_) clean_.reset();
  steps_.push_back(std::move(step));
  ++done_;
}

void THistory::Clear() {
  steps_.clear();
  done_ = 0;
  clean_ = 0;
}

}  // namespace tessarin
