/*
 * Tests text conversion between UTF-8 and one byte per character. ToLatin1 decodes UTF-8 and keeps
 * the low 8 bits of each code point; FromLatin1 encodes each byte as a character. ToUtf8 keeps
 * well-formed UTF-8 and re-encodes any other byte as the Latin-1 character of that value.
 * Malformed sequences pass through byte by byte.
 */
#include "support/latin1.h"

#include <gtest/gtest.h>

#include <string>

namespace tessarin {
namespace {

// One string in both forms: UTF-8 text and its byte-per-character equivalent.
struct Latin1Case {
  const char* label;
  std::string utf8;
  std::string bytes;
};

TEST(Latin1Test, ConvertsBothWays) {
  // The case with a NUL inside is built with an explicit length of 3, since a plain literal would
  // end at the zero byte.
  const Latin1Case cases[] = {
      {"ascii", "hero_2.png", "hero_2.png"},
      {"empty", "", ""},
      {"e acute", "caf\xC3\xA9", "caf\xE9"},
      {"top of the range", "\xC3\xBF", "\xFF"},
      {"first above ascii", "\xC2\x80", "\x80"},
      {"nul inside", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Latin1Case& c : cases) {
    EXPECT_EQ(ToLatin1(c.utf8), c.bytes) << c.label;
    EXPECT_EQ(FromLatin1(c.bytes), c.utf8) << c.label;
  }
}

TEST(Latin1Test, CharactersAbove255KeepTheirLow8Bits) {
  // U+20AC euro sign (0x20AC -> 0xAC), U+0141 (0x41 'A'), U+1F600 (0x00).
  EXPECT_EQ(ToLatin1("\xE2\x82\xAC"), "\xAC");
  // U+0141 is encoded C5 81; its low byte 0x41 is 'A'.
  EXPECT_EQ(ToLatin1("x\xC5\x81y"), "xAy");
  // The low byte of U+1F600 is zero, so the result is one NUL character, which needs the length
  // form to compare.
  EXPECT_EQ(ToLatin1("\xF0\x9F\x98\x80"), std::string(1, '\0'));
}

TEST(Latin1Test, InvalidUtf8BytesPassAsSingleCharacters) {
  // E9 followed by 'z' does not form a valid sequence, so the byte passes as itself.
  EXPECT_EQ(ToLatin1("a\xE9z"), "a\xE9z");     // lone lead-less byte
  EXPECT_EQ(ToLatin1("\xC3"), "\xC3");          // sequence cut short at the end
  EXPECT_EQ(ToLatin1("\xC3(x"), "\xC3(x");      // lead byte followed by a non-continuation
}

TEST(Latin1Test, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int code = 0; code < 256; ++code) all.push_back(static_cast<char>(code));
  // FromLatin1 followed by ToLatin1 must give back all 256 byte values in order.
  EXPECT_EQ(ToLatin1(FromLatin1(all)), all);
}

TEST(Latin1Test, ToUtf8KeepsWellFormedTextAndReadsOtherBytesAsLatin1) {
  // Overlong forms, surrogates and code points above U+10FFFF count as not well-formed, so each
  // byte is re-encoded alone: C0 becomes C3 80 and AF becomes C2 AF. A cut-short C3 becomes C3 83.
  const Latin1Case cases[] = {
      {"ascii and two-byte", "caf\xC3\xA9 & \"x\"", "caf\xC3\xA9 & \"x\""},
      {"above 255 is kept", "\xE2\x82\xAC\xF0\x9F\x98\x80", "\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"lone Latin-1 byte", "a\xE9z", "a\xC3\xA9z"},
      {"cut short at the end", "\xC3", "\xC3\x83"},
      {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
  };
  for (const Latin1Case& c : cases) EXPECT_EQ(ToUtf8(c.utf8), c.bytes) << c.label;
}

}  // namespace
}  // namespace tessarin
