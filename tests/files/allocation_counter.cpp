/*
 * Replaces the global operator new and delete so that, while an AllocationCounter exists, each
 * request's size is added to a running total and the largest single request is kept. Every block
 * comes from malloc and goes back through free. The constructor zeroes both counts before turning
 * counting on, and the destructor turns it off.
 */
#include "allocation_counter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<size_t> requested{0};
std::atomic<size_t> largest{0};

void* Allocate(size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    requested += size;
    size_t seen = largest.load();
    // compare_exchange_weak reloads seen when it fails, so the loop ends once largest is at least
    // size, even when other threads race to update it.
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
  }
  // A zero-byte request asks malloc for one byte, so a null return always means failure and throws
  // bad_alloc.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
// The nothrow forms too (std::stable_sort's buffer uses them), so that every
// block the deletes below free came from malloc.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  // The nothrow forms turn bad_alloc into a null return.
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }

namespace tessarin {

AllocationCounter::AllocationCounter() {
  requested = 0;
  largest = 0;
  counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

size_t AllocationCounter::Bytes() const { return requested; }

size_t AllocationCounter::Largest() const { return largest; }

}  // namespace tessarin
