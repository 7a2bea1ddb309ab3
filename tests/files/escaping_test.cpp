#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "files/json_text.h"
#include "files/line_text.h"
#include "files/xml_text.h"

namespace tessarin {
namespace {

struct EscapeCase {
  const char* label;
  std::string text;
  std::string json, xml, line;
};

// Each case as a JSON string, an XML attribute value and a line-format field.
const EscapeCase kCases[] = {
    {"plain", "hero_2", "\"hero_2\"", "hero_2", "hero_2"},
    {"quotes and ampersand", "a \"b\" & 'c'", "\"a \\\"b\\\" & 'c'\"", "a &quot;b&quot; &amp; &apos;c&apos;",
     "a \"b\" & 'c'"},
    {"angle brackets and backslash", "<a\\b>", "\"<a\\\\b>\"", "&lt;a\\b&gt;", "<a\\b>"},
    {"Latin-1 letters in UTF-8", "caf\xC3\xA9 \xC3\xBC", "\"caf\xC3\xA9 \xC3\xBC\"", "caf\xC3\xA9 \xC3\xBC",
     "caf\xC3\xA9 \xC3\xBC"},
    {"a lone Latin-1 byte", "caf\xE9", "\"caf\xC3\xA9\"", "caf\xC3\xA9", "caf\xC3\xA9"},
    {"line breaks and tab", "a\r\nb\tc", "\"a\\r\\nb\\tc\"", "a&#13;&#10;b&#9;c", "a  b c"},
    {"other control characters", std::string("a\x01\x1F\x7F", 4) + std::string(1, '\0'),
     "\"a\\u0001\\u001f\x7F\\u0000\"",
     "a\xEF\xBF\xBD\xEF\xBF\xBD\x7F\xEF\xBF\xBD", "a    "},
};

TEST(EscapingTest, EachFormOfEveryCase) {
  for (const auto& c : kCases) {
    EXPECT_EQ(JsonString(c.text), c.json) << c.label;
    EXPECT_EQ(XmlAttribute(c.text), c.xml) << c.label;
    EXPECT_EQ(LineText(c.text), c.line) << c.label;
  }
}

// What the parsers read back is the text itself, made valid UTF-8; in XML the
// control characters it cannot hold are the only loss.
TEST(EscapingTest, ParsersReadTheTextBack) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    const std::string utf8 = c.text == "caf\xE9" ? "caf\xC3\xA9" : c.text;
    EXPECT_EQ(nlohmann::json::parse(JsonString(c.text)).get<std::string>(), utf8);
    if (c.xml.find("\xEF\xBF\xBD") != std::string::npos) continue;
    pugi::xml_document document;
    const std::string xml = "<a v=\"" + XmlAttribute(c.text) + "\"/>";
    ASSERT_TRUE(document.load_string(xml.c_str()));
    EXPECT_EQ(std::string(document.child("a").attribute("v").value()), utf8);
  }
}

}  // namespace
}  // namespace tessarin
