/*
 * Writes a TTemplateValue tree as indented JSON: WriteJson recurses through the variant, printing
 * doubles with NumberText and strings and keys with JsonString, and TemplateJson starts it at no
 * indent and ends the text with a newline.
 */
#include "files/template_value.h"

#include <charconv>
#include <cmath>

#include "files/json_text.h"

namespace tessarin {

std::string NumberText(double number) {
  // Whole numbers below 1e15 in size print as integers, 3.0 as "3" and -0.0 as "0"; the rest use
  // to_chars' shortest round-trip form, 0.1 as "0.1".
  if (number == std::floor(number) && std::fabs(number) < 1e15) return std::to_string(static_cast<long long>(number));
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, number).ptr;
  return {text, end};
}

namespace {

void WriteJson(const TTemplateValue& data, const std::string& indent, std::string& out) {
  const std::string inner = indent + "  ";
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>) {
          out += value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, long long>) {
          out += std::to_string(value);
        } else if constexpr (std::is_same_v<T, double>) {
          out += NumberText(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
          out += JsonString(value);
        } else if constexpr (std::is_same_v<T, TTemplateValue::Array>) {
          // Empty containers stay on one line; otherwise each item goes on its own line two spaces
          // deeper, so in {"a": [1]} the 1 is four spaces in.
          if (value.empty()) {
            out += "[]";
            return;
          }
          out += "[";
          for (size_t i = 0; i < value.size(); ++i) {
            out += (i ? ",\n" : "\n") + inner;
            WriteJson(value[i], inner, out);
          }
          out += "\n" + indent + "]";
        } else {
          if (value.empty()) {
            out += "{}";
            return;
          }
          out += "{";
          for (size_t i = 0; i < value.size(); ++i) {
            out += (i ? ",\n" : "\n") + inner + JsonString(value[i].first) + ": ";
            WriteJson(value[i].second, inner, out);
          }
          out += "\n" + indent + "}";
        }
      },
      data.value);
}

}  // namespace

std::string TemplateJson(const TTemplateValue& data) {
  std::string out;
  WriteJson(data, "", out);
  return out + "\n";
}

}  // namespace tessarin
