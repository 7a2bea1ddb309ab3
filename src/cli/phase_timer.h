#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace tessarin {

// Prints, when enabled, one line per phase of a run with its milliseconds:
// "pack 3 ms". Phases are timed from one Lap to the next.
class TPhaseTimer {
 public:
  TPhaseTimer(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}

  // Ends the phase that ran since the last Lap (or since construction) and prints it.
  void Lap(const std::string& phase);
  // Prints a phase done on all cores at once, its time summed over them; the clock runs on.
  void PrintSummed(const std::string& phase, int64_t micros);

 private:
  void Print(const std::string& phase, int64_t micros, const std::string& note);

  std::ostream& out_;
  bool enabled_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tessarin
