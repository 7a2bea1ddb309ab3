#include "fonts/character_set.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/temp_dir.h"

namespace tessarin {
namespace {

using Codes = std::vector<char32_t>;

struct RangesCase {
  std::string text;
  Codes characters;
  std::string error;
};

// Ranges in decimal and hexadecimal, overlapping and out of order, come out
// ascending and once each; a bad item is named.
TEST(CharacterSetTest, RangesGiveTheirCharactersOrTheItemAtFault) {
  const std::vector<RangesCase> cases = {
      {"65", {65}, ""},
      {"0x41-0x43,66,32", {32, 65, 66, 67}, ""},
      {"0X3B1-0x3B2,945", {0x3B1, 0x3B2}, ""},
      {"0xD7FF-0xE000", {0xD7FF, 0xE000}, ""},  // surrogates name no character
      {"0x10FFFF", {0x10FFFF}, ""},
      {"", {}, "\"\" is no character or range of characters (such as 65, 0x41 or 32-126)"},
      {"32-126,", {}, "\"\" is no character or range of characters (such as 65, 0x41 or 32-126)"},
      {"A-Z", {}, "\"A-Z\" is no character or range of characters (such as 65, 0x41 or 32-126)"},
      {"0x110000", {}, "\"0x110000\" is no character or range of characters (such as 65, 0x41 or 32-126)"},
      {"-5", {}, "\"-5\" is no character or range of characters (such as 65, 0x41 or 32-126)"},
      {"126-32", {}, "\"126-32\" runs backwards"},
      {"0-0x10FFFF", {}, "more than 65536 characters asked for"},
  };
  for (const auto& c : cases) {
    const TCharacterSet set = CharacterRanges(c.text);
    EXPECT_EQ(set.characters, c.characters) << c.text;
    EXPECT_EQ(set.error, c.error) << c.text;
  }
}

// The characters a text draws, once each and ascending, without line breaks,
// tabs, other control characters or a byte order mark.
TEST(CharacterSetTest, TextGivesTheCharactersItDraws) {
  const TCharacterSet set = CharactersOfText("\xEF\xBB\xBFHi, мир!\r\n\t你好\x7F\xC2\x85 Hi");
  EXPECT_EQ(set.error, "");
  EXPECT_EQ(set.characters, (Codes{' ', '!', ',', 'H', 'i', 0x438, 0x43C, 0x440, 0x4F60, 0x597D}));
}

struct MalformedCase {
  std::string bytes;
  size_t offset;
};

// Text that is not UTF-8 is refused at the first byte that begins no
// well-formed sequence: a stray continuation, a cut sequence, an overlong
// form, a surrogate, a code point beyond Unicode.
TEST(CharacterSetTest, MalformedTextIsRefusedAtItsByteOffset) {
  const std::vector<MalformedCase> cases = {
      {"ab\x80", 2}, {"мир\xD0", 6}, {"a\xC0\xAF", 1}, {"ab\xED\xA0\x80", 2}, {"\xF4\x90\x80\x80", 0},
      {"ok\xE4\xBD", 2},
  };
  for (const auto& c : cases) {
    const TCharacterSet set = CharactersOfText(c.bytes);
    EXPECT_EQ(set.error, "not UTF-8 at byte " + std::to_string(c.offset)) << c.offset;
    EXPECT_TRUE(set.characters.empty());
  }
}

TEST(CharacterSetTest, FilesAreRefusedWithTheirPath) {
  TempDir dir;
  const std::string bad = dir.NewFile("strings.txt");
  std::ofstream(bad, std::ios::binary) << "Hello\n\xFF";
  EXPECT_EQ(CharactersOfFile(bad).error, bad + ": not UTF-8 at byte 6");
  const std::string missing = dir.File("none.txt");
  EXPECT_EQ(CharactersOfFile(missing).error, missing + ": No such file or directory");
  const std::string good = dir.NewFile("good.txt");
  std::ofstream(good, std::ios::binary) << "ba\nab";
  EXPECT_EQ(CharactersOfFile(good).characters, (Codes{'a', 'b'}));
}

}  // namespace
}  // namespace tessarin
