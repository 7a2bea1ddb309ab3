/*
 * Tests ProduceInOrder, which runs a producer for indices 0..n-1 on the given number of threads
 * and passes each result to a consumer strictly in index order. A consumer returning false stops
 * further consumption, and that index itself is consumed. An exception from the producer is
 * rethrown after the indices before it have been consumed, and nothing from that index onward is
 * consumed.
 */
#include "support/ordered_parallel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tessarin {
namespace {

// Results arrive out of order (later indices finish first), yet are consumed in order.
size_t SlowForLowIndices(size_t i) {
  // The sleep is (64 - i % 64) * 20 microseconds: index 0 waits 1280 and index 63 waits 20, so
  // within each block of 64 later indices finish first.
  std::this_thread::sleep_for(std::chrono::microseconds((64 - i % 64) * 20));
  return i * i;
}

TEST(ProduceInOrderTest, ConsumesEveryResultInIndexOrderWhateverTheThreads) {
  // A thread count of 0 is also run and must give the same ordered result.
  for (unsigned threads : {1u, 2u, 5u, 0u}) {
    std::vector<size_t> consumed;
    ProduceInOrder(
        200, SlowForLowIndices,
        [&consumed](size_t i, size_t square) {
          EXPECT_EQ(square, i * i);
          consumed.push_back(i);
          return true;
        },
        threads);
    ASSERT_EQ(consumed.size(), 200u) << threads << " threads";
    for (size_t i = 0; i < consumed.size(); ++i) EXPECT_EQ(consumed[i], i);
  }
}

TEST(ProduceInOrderTest, StopsConsumingWhenAskedAndRethrowsAtTheFailingIndex) {
  for (unsigned threads : {1u, 3u}) {
    std::vector<size_t> consumed;
    ProduceInOrder(
        100, SlowForLowIndices,
        [&consumed](size_t i, size_t) {
          consumed.push_back(i);
          // The consumer returns false first at i = 10, so 0..10 are consumed: 11 results.
          return i < 10;
        },
        threads);
    EXPECT_EQ(consumed.size(), 11u);

    consumed.clear();
    const auto failAt7 = [](size_t i) -> size_t {
      if (i == 7) throw std::runtime_error("seven");
      return SlowForLowIndices(i);
    };
    EXPECT_THROW(ProduceInOrder(
                     50, failAt7,
                     [&consumed](size_t i, size_t) {
                       consumed.push_back(i);
                       return true;
                     },
                     threads),
                 std::runtime_error);
    // Only 0..6 are consumed, even with three threads where later indices may already be produced.
    EXPECT_EQ(consumed.size(), 7u) << threads << " threads";
  }
}

}  // namespace
}  // namespace tessarin
