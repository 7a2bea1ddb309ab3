/*
 * Encodes the project file's integers, doubles and texts, and reads them back through
 * TStreamReader. The reader measures the stream's end once and tracks the position itself. Every
 * fixed-size read goes through ReadBytes, which advances by the bytes actually read and throws on
 * a short read. ReadText checks its length against Remaining before allocating.
 */
#include "files/binary_io.h"

#include <array>
#include <bit>
#include <istream>
#include <ostream>

#include "files/file_error.h"
#include "platform/image_io.h"
#include "support/latin1.h"

namespace tessarin {
namespace {

template <typename Unsigned>
void WriteLittleEndian(std::ostream& out, Unsigned value) {
  std::array<char, sizeof(Unsigned)> bytes{};
  for (auto& byte : bytes) {
    // The least significant byte goes first: 0x01020304 is written as 04 03 02 01.
    byte = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
  out.write(bytes.data(), bytes.size());
}

template <typename Unsigned>
Unsigned FromLittleEndian(const std::array<char, sizeof(Unsigned)>& bytes) {
  Unsigned value = 0;
  // This walks from the last byte to the first, so bytes 04 03 02 01 give back 0x01020304.
  for (size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

}  // namespace

// The cast keeps the two's-complement bits, so -1 is written as FF FF FF FF.
void WriteInt(std::ostream& out, int32_t value) { WriteLittleEndian(out, static_cast<uint32_t>(value)); }

// bit_cast keeps the exact IEEE-754 bits, including NaN payloads and the sign of zero.
void WriteDouble(std::ostream& out, double value) { WriteLittleEndian(out, std::bit_cast<uint64_t>(value)); }

void WriteText(std::ostream& out, const std::string& utf8) {
  const std::string bytes = ToLatin1(utf8);
  // The length written is the byte count after conversion, matching what ReadText expects.
  WriteInt(out, static_cast<int32_t>(bytes.size()));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TStreamReader::TStreamReader(std::istream& in) : in_(in) {
  const std::streampos start = in_.tellg();
  in_.seekg(0, std::ios::end);
  const std::streampos end = in_.tellg();
  in_.seekg(start);
  // tellg returns -1 on failure, which the start < 0 test catches. The seek back to start must
  // succeed for reading to continue.
  if (start < 0 || end < start || !in_) throw TFileError("Cannot measure the file");
  position_ = static_cast<uint64_t>(start);
  end_ = static_cast<uint64_t>(end);
}

void TStreamReader::ReadBytes(char* bytes, uint64_t count) {
  in_.read(bytes, static_cast<std::streamsize>(count));
  // The position advances by gcount even on a short read, so it stays true to the stream before
  // the throw.
  position_ += static_cast<uint64_t>(in_.gcount());
  if (static_cast<uint64_t>(in_.gcount()) != count) throw TFileError("Unexpected end of file");
}

std::optional<PngFile> TStreamReader::ReadPng() {
  std::optional<PngFile> png = ReadPngBytes(in_);
  if (png) position_ += png->bytes.size();
  return png;
}

int32_t TStreamReader::ReadInt() {
  std::array<char, 4> bytes{};
  ReadBytes(bytes.data(), bytes.size());
  return static_cast<int32_t>(FromLittleEndian<uint32_t>(bytes));
}

double TStreamReader::ReadDouble() {
  std::array<char, 8> bytes{};
  ReadBytes(bytes.data(), bytes.size());
  return std::bit_cast<double>(FromLittleEndian<uint64_t>(bytes));
}

std::string TStreamReader::ReadText() {
  const int32_t length = ReadInt();
  // A negative or oversized length is refused before the string is allocated, so a corrupt length
  // cannot cause a huge allocation.
  if (length < 0 || static_cast<uint64_t>(length) > Remaining()) {
    throw TFileError("Text length beyond the end of the file");
  }
  std::string bytes(static_cast<size_t>(length), '\0');
  ReadBytes(bytes.data(), bytes.size());
  return FromLatin1(bytes);
}

}  // namespace tessarin
