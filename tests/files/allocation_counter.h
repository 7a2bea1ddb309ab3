#pragma once

#include <cstddef>

namespace tessarin {

// Counts the bytes requested through the global operator new while it lives
// (this test program replaces operator new to do so).
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Bytes requested since construction, freed or not.
  size_t Bytes() const;
  // The largest single request since construction.
  size_t Largest() const;
};

}  // namespace tessarin
