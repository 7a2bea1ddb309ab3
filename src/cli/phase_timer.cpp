/*
 * Prints phase timings through one private Print that writes only when enabled; Lap times from
 * start_ and then restarts it, while PrintSummed reports a total it is given and leaves the clock
 * alone.
 */
#include "cli/phase_timer.h"

#include <algorithm>
#include <thread>

namespace tessarin {

void TPhaseTimer::Lap(const std::string& phase) {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  Print(phase, std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count(), "");
  start_ = std::chrono::steady_clock::now();
}

void TPhaseTimer::PrintSummed(const std::string& phase, int64_t micros) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  Print(phase, micros, " (summed over " + std::to_string(cores) + " threads)");
}

void TPhaseTimer::Print(const std::string& phase, int64_t micros, const std::string& note) {
  // Adding 500 rounds microseconds to the nearest millisecond: 1499 µs prints "1 ms" and 1500 µs
  // prints "2 ms".
  if (enabled_) out_ << phase << ' ' << (micros + 500) / 1000 << " ms" << note << '\n' << std::flush;
}

}  // namespace tessarin
