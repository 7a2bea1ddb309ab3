#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/png_chunks.h"

namespace tessarin {

// The value encodings of the project file: little-endian integers and doubles,
// and texts as a length followed by one byte per character.

void WriteInt(std::ostream& out, int32_t value);
void WriteDouble(std::ostream& out, double value);
// A UTF-8 text as its character count and the low 8 bits of each character's code.
void WriteText(std::ostream& out, const std::string& utf8);

// Reads those encodings from a stream whose end is measured once, so that no
// length read from the stream is believed beyond the bytes that remain. The
// reader keeps the position itself: asking the stream for it would cost a
// system call per field. Every read throws TFileError when the stream cannot
// supply it.
class TStreamReader {
 public:
  explicit TStreamReader(std::istream& in);

  int32_t ReadInt();
  double ReadDouble();
  // A text of ISO-8859-1 bytes, returned as UTF-8.
  std::string ReadText();

  // The bytes of one PNG, signature through IEND; nothing when they are not a
  // PNG's, and the position is then lost, so reading must stop.
  std::optional<PngFile> ReadPng();

  // Bytes from the current position to the end of the stream.
  uint64_t Remaining() const { return end_ - position_; }
  bool AtEnd() const { return position_ >= end_; }

 private:
  void ReadBytes(char* bytes, uint64_t count);

  std::istream& in_;
  uint64_t position_ = 0;
  uint64_t end_ = 0;
};

}  // namespace tessarin
