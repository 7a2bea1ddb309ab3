#include "cli/phase_timer.h"

namespace tessarin {

void TPhaseTimer::Lap(const std::string& phase) {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  Print(phase, std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
  start_ = std::chrono::steady_clock::now();
}

void TPhaseTimer::Print(const std::string& phase, int64_t micros, const std::string& note) {
  if (enabled_) out_ << phase << ' ' << (micros + 500) / 1000 << " ms" << note << '\n' << std::flush;
}

}  // namespace tessarin
