#include "platform/byte_arena.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

namespace tessarin {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kPage = size_t{4} << 10;
constexpr size_t kChunkBytes = size_t{32} << 20;
constexpr size_t kPieceAlignment = 64;

thread_local TByteArena* currentArena = nullptr;

size_t RoundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// Unmaps what is left of a chunk when its last owner lets go; the arena trims
// the chunk's end through it while it still holds the chunk.
struct ChunkUnmap {
  uint8_t* start = nullptr;
  size_t length = 0;
  void operator()(uint8_t*) const {
    if (length > 0) munmap(start, length);
  }
};

// A zeroed mapping of exactly bytes (a multiple of the huge page) whose start
// is aligned to a huge page, advised to use them. The slack that aligning
// needed is unmapped at once, so a chunk costs address space only for itself.
std::shared_ptr<uint8_t[]> MapChunk(size_t bytes) {
  const size_t mapped = bytes + kHugePage;
  void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  auto* base = static_cast<uint8_t*>(memory);
  const auto address = reinterpret_cast<uintptr_t>(base);
  uint8_t* aligned = base + (RoundUp(address, kHugePage) - address);
  if (aligned > base) munmap(base, static_cast<size_t>(aligned - base));
  uint8_t* end = aligned + bytes;
  if (end < base + mapped) munmap(end, static_cast<size_t>(base + mapped - end));
#ifdef MADV_HUGEPAGE
  madvise(aligned, bytes, MADV_HUGEPAGE);
#endif
  return std::shared_ptr<uint8_t[]>(aligned, ChunkUnmap{aligned, bytes});
}

}  // namespace

TByteArena::~TByteArena() { ReleaseUnused(); }

// Gives the system back the chunk after its last piece, pages and address
// space both: the first touch of a piece made its whole huge page resident,
// and a chunk kept for one small piece (a picture kept between the runs of a
// watch, an encoded band kept for the next encoding) must not keep the
// address space of a whole chunk, or a long watch runs out of it.
void TByteArena::ReleaseUnused() {
  if (!chunk_) return;
  auto* unmap = std::get_deleter<ChunkUnmap>(chunk_);
  const size_t kept = RoundUp(used_, kPage);
  if (!unmap || kept >= unmap->length) return;
  munmap(unmap->start + kept, unmap->length - kept);
  unmap->length = kept;
}

std::shared_ptr<uint8_t[]> TByteArena::Take(size_t bytes) {
  const size_t piece = RoundUp(bytes == 0 ? 1 : bytes, kPieceAlignment);
  std::lock_guard lock(mutex_);
  if (!chunk_ || chunkBytes_ - used_ < piece) {
    ReleaseUnused();
    chunkBytes_ = RoundUp(std::max(piece, kChunkBytes), kHugePage);
    chunk_ = MapChunk(chunkBytes_);
    used_ = 0;
  }
  std::shared_ptr<uint8_t[]> taken(chunk_, chunk_.get() + used_);
  used_ += piece;
  return taken;
}

TByteArena::Scope::Scope(TByteArena& arena) : outer_(currentArena) { currentArena = &arena; }

TByteArena::Scope::~Scope() { currentArena = outer_; }

TByteArena* TByteArena::Current() { return currentArena; }

}  // namespace tessarin
