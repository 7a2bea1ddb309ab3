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

// A zeroed mapping of at least bytes whose start is aligned to a huge page,
// advised to use them; unmapped whole when the last owner lets go.
std::shared_ptr<uint8_t[]> MapChunk(size_t bytes) {
  const size_t mapped = bytes + kHugePage;
  void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  auto* base = static_cast<uint8_t*>(memory);
  const auto address = reinterpret_cast<uintptr_t>(base);
  uint8_t* aligned = base + (RoundUp(address, kHugePage) - address);
#ifdef MADV_HUGEPAGE
  madvise(aligned, bytes, MADV_HUGEPAGE);
#endif
  return std::shared_ptr<uint8_t[]>(aligned, [base, mapped](uint8_t*) { munmap(base, mapped); });
}

}  // namespace

TByteArena::~TByteArena() { ReleaseUnused(); }

// Gives the system back the pages of the chunk after its last piece: the first
// touch of a piece made its whole huge page resident.
void TByteArena::ReleaseUnused() {
  if (!chunk_) return;
  const size_t unused = RoundUp(used_, kPage);
  if (unused < chunkBytes_) madvise(chunk_.get() + unused, chunkBytes_ - unused, MADV_DONTNEED);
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
