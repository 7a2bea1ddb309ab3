#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace tessarin {

// The value encodings of the project file: little-endian integers and doubles,
// and texts as a length followed by one byte per character.

void WriteInt(std::ostream& out, int32_t value);
void WriteDouble(std::ostream& out, double value);
// A UTF-8 text as its character count and the low 8 bits of each character's code.
void WriteText(std::ostream& out, const std::string& utf8);

// Reads those encodings from a stream whose end is measured once, so that no
// length read from the stream is believed beyond the bytes that remain.
// Every read throws TFileError when the stream cannot supply it.
class TStreamReader {
 public:
  explicit TStreamReader(std::istream& in);

  int32_t ReadInt();
  double ReadDouble();
  // A text of ISO-8859-1 bytes, returned as UTF-8.
  std::string ReadText();

  // Bytes from the current position to the end of the stream.
  uint64_t Remaining() const;
  // The stream's length from its start.
  uint64_t End() const { return end_; }
  std::istream& Stream() { return in_; }

 private:
  void ReadBytes(char* bytes, uint64_t count);

  std::istream& in_;
  uint64_t end_ = 0;
};

}  // namespace tessarin
