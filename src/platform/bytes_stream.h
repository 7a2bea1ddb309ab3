#pragma once

#include <cstdint>
#include <istream>
#include <streambuf>
#include <vector>

namespace tessarin {

// A seekable input stream over bytes it owns, for a file read whole first:
// reading a file in one go through ReadWholeFile is what refuses pipes and
// devices without waiting on them.
class TBytesStream : public std::istream {
 public:
  explicit TBytesStream(std::vector<uint8_t> bytes) : std::istream(nullptr), buffer_(std::move(bytes)) {
    rdbuf(&buffer_);
  }

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
      char* start = reinterpret_cast<char*>(bytes_.data());
      setg(start, start, start + bytes_.size());
    }

   protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode which) override {
      if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
      const off_type base = way == std::ios_base::beg ? 0 : way == std::ios_base::cur ? gptr() - eback() : egptr() - eback();
      const off_type at = base + offset;
      if (at < 0 || at > egptr() - eback()) return pos_type(off_type(-1));
      setg(eback(), eback() + at, egptr());
      return pos_type(at);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
      return seekoff(off_type(position), std::ios_base::beg, which);
    }

   private:
    std::vector<uint8_t> bytes_;
  };

  Buffer buffer_;
};

}  // namespace tessarin
