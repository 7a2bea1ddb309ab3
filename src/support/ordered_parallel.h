#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tessarin {

// Runs produce(i) for every i in [0, count) on up to threads threads (all
// cores when 0), and consume(i, result) on the calling thread in index order,
// each as soon as its result is ready, so that what consume does (adding
// entries, naming them, notices) happens exactly as in a sequential loop.
// When consume returns false no later result is consumed, and producing stops
// as soon as the running calls return. produce must share nothing mutable
// between calls; an exception it throws is rethrown here when its turn comes.
template <typename Produce, typename Consume>
void ProduceInOrder(size_t count, Produce produce, Consume consume, unsigned threads = 0) {
  using Result = decltype(produce(size_t{0}));
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::min<size_t>(threads, count));
  if (threads <= 1) {
    for (size_t i = 0; i < count; ++i) {
      if (!consume(i, produce(i))) return;
    }
    return;
  }
  struct Slot {
    std::optional<Result> result;
    std::exception_ptr error;
    bool done = false;
  };
  std::vector<Slot> slots(count);
  std::mutex mutex;
  std::condition_variable ready;
  size_t next = 0;
  bool stopped = false;
  const auto work = [&] {
    for (;;) {
      size_t i;
      {
        std::lock_guard lock(mutex);
        if (stopped || next == count) return;
        i = next++;
      }
      Slot slot;
      try {
        slot.result.emplace(produce(i));
      } catch (...) {
        slot.error = std::current_exception();
      }
      slot.done = true;
      std::lock_guard lock(mutex);
      slots[i] = std::move(slot);
      ready.notify_all();
    }
  };
  const auto stop = [&] {
    std::lock_guard lock(mutex);
    stopped = true;
  };
  std::vector<std::jthread> workers;
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
  // Destroyed before the workers are joined, however this function is left.
  struct StopOnExit {
    decltype(stop)& stopWorkers;
    ~StopOnExit() { stopWorkers(); }
  } stopOnExit{stop};
  for (size_t i = 0; i < count; ++i) {
    Slot slot;
    {
      std::unique_lock lock(mutex);
      ready.wait(lock, [&] { return slots[i].done; });
      slot = std::move(slots[i]);
    }
    if (slot.error) std::rethrow_exception(slot.error);
    if (!consume(i, std::move(*slot.result))) return;
  }
}

}  // namespace tessarin
