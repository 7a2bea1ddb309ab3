#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace tessarin {

// Storage for many buffers made together that mostly live and die together:
// the pictures of a batch of files, the pieces of an encoded texture. It hands
// out pieces of large chunks that ask for transparent huge pages: on virtual
// machines the first touch of each 4 KB page costs tens of microseconds, which
// for a few thousand sprites cost more than decoding them. Pieces are never
// reused, so they are zero when handed out; a chunk is returned to the system
// when its last piece is dropped, and the part of it that no piece was given is
// returned, pages and address space, as soon as the arena moves on from it (or
// goes), so that a small batch keeps no more than its pieces, rounded up to a
// page. Safe to share between threads.
class TByteArena {
 public:
  TByteArena() = default;
  ~TByteArena();
  TByteArena(const TByteArena&) = delete;
  TByteArena& operator=(const TByteArena&) = delete;

  // Zeroed storage of the given size, aligned for vector loads.
  std::shared_ptr<uint8_t[]> Take(size_t bytes);

  // While one lives, the pixmaps that this thread makes take their storage
  // from the arena; scopes nest, the innermost holding.
  class Scope {
   public:
    explicit Scope(TByteArena& arena);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TByteArena* outer_;
  };

  // The arena of this thread's innermost scope, or none.
  static TByteArena* Current();

 private:
  void ReleaseUnused();

  std::mutex mutex_;
  std::shared_ptr<uint8_t[]> chunk_;
  size_t chunkBytes_ = 0;
  size_t used_ = 0;
};

}  // namespace tessarin
