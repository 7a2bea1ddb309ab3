#include "platform/byte_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/pixmap.h"

#include <sys/mman.h>
#include <unistd.h>

namespace tessarin {
namespace {

bool AllZero(const uint8_t* bytes, size_t size) {
  return std::all_of(bytes, bytes + size, [](uint8_t b) { return b == 0; });
}

// Pieces from several threads, one larger than a chunk, are zero, aligned,
// apart from each other, and outlive the arena that gave them.
TEST(ByteArenaTest, PiecesAreZeroAlignedApartAndOutliveTheArena) {
  const std::vector<size_t> sizes = {1, 63, 64, 5000, size_t{40} << 20, 3, size_t{1} << 20};
  std::vector<std::vector<std::shared_ptr<uint8_t[]>>> taken(2);
  {
    TByteArena arena;
    std::vector<std::thread> threads;
    for (auto& pieces : taken) {
      threads.emplace_back([&arena, &pieces, &sizes] {
        for (size_t size : sizes) {
          pieces.push_back(arena.Take(size));
          ASSERT_TRUE(AllZero(pieces.back().get(), size));
          std::fill_n(pieces.back().get(), size, uint8_t{0xAB});
        }
      });
    }
    for (auto& thread : threads) thread.join();
  }
  std::vector<std::pair<const uint8_t*, size_t>> spans;
  for (const auto& pieces : taken) {
    for (size_t i = 0; i < sizes.size(); ++i) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(pieces[i].get()) % 64, 0u);
      EXPECT_TRUE(std::all_of(pieces[i].get(), pieces[i].get() + sizes[i], [](uint8_t b) { return b == 0xAB; }));
      spans.emplace_back(pieces[i].get(), sizes[i]);
    }
  }
  std::sort(spans.begin(), spans.end());
  for (size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].first + spans[i - 1].second, spans[i].first);
}

// The first touch of a piece makes its whole huge page resident: a batch of
// one small picture must not keep two megabytes.
TEST(ByteArenaTest, ASmallBatchKeepsOnlyThePagesOfItsPieces) {
  std::shared_ptr<uint8_t[]> piece;
  {
    TByteArena arena;
    piece = arena.Take(100);
    piece[0] = 1;
  }
  const auto pageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t hugePage = size_t{2} << 20;
  std::vector<unsigned char> resident(hugePage / pageBytes);
  ASSERT_EQ(mincore(piece.get(), pageBytes, resident.data()), 0);
  EXPECT_EQ(resident[0] & 1, 1);
  // The rest of the huge page is no longer the chunk's: unmapped, or at least not resident.
  for (size_t page = 1; page < resident.size(); ++page) {
    unsigned char rest = 0;
    const bool mapped = mincore(piece.get() + page * pageBytes, pageBytes, &rest) == 0;
    EXPECT_TRUE(!mapped || (rest & 1) == 0) << "page " << page;
  }
  EXPECT_EQ(piece[0], 1);
}

// The address space the process holds, from the kernel's own account.
size_t AddressSpaceBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

// A long watch keeps a picture or an encoded band from each of many runs, each
// run's arena gone: what each keeps must cost the address space of its piece,
// not that of a whole chunk, or the watch runs out of address space.
TEST(ByteArenaTest, PiecesKeptFromManyArenasKeepOnlyTheirOwnAddressSpace) {
  constexpr int kArenas = 200;
  std::vector<std::shared_ptr<uint8_t[]>> kept;
  const size_t before = AddressSpaceBytes();
  ASSERT_GT(before, 0u);
  for (int i = 0; i < kArenas; ++i) {
    TByteArena arena;
    kept.push_back(arena.Take(size_t{10} << 10));
  }
  const size_t grown = AddressSpaceBytes() - before;
  // Each keeps 12 KB; a whole chunk each would be more than 6 GB.
  EXPECT_LT(grown, size_t{64} << 20);
}

TEST(ByteArenaTest, PixmapsTakeTheirStorageFromTheInnermostScopeOfTheirThread) {
  TByteArena outer, inner;
  EXPECT_EQ(TByteArena::Current(), nullptr);
  {
    const TByteArena::Scope inOuter(outer);
    {
      const TByteArena::Scope inInner(inner);
      EXPECT_EQ(TByteArena::Current(), &inner);
      std::thread([] { EXPECT_EQ(TByteArena::Current(), nullptr); }).join();
      const TPixmap pixmap(3, 2, PixelFormat::RGBA8888);
      EXPECT_EQ(pixmap.ReadPixel(2, 1), 0u);
      // Its 24 bytes took the inner arena's first 64-byte piece.
      EXPECT_EQ(inner.Take(1).get(), pixmap.Row(0) + 64);
    }
    EXPECT_EQ(TByteArena::Current(), &outer);
  }
  EXPECT_EQ(TByteArena::Current(), nullptr);
}

}  // namespace
}  // namespace tessarin
