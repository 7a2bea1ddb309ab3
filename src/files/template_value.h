#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tessarin {

// The data a descriptor template is rendered with: a JSON-like tree whose
// objects keep their keys in the order they were added, so that the data
// written for template authors reads in a stable, documented order.
struct TTemplateValue {
  using Array = std::vector<TTemplateValue>;
  using Object = std::vector<std::pair<std::string, TTemplateValue>>;
  std::variant<bool, long long, double, std::string, Array, Object> value;

  TTemplateValue(bool b) : value(b) {}
  TTemplateValue(int n) : value(static_cast<long long>(n)) {}
  TTemplateValue(double d) : value(d) {}
  TTemplateValue(std::string text) : value(std::move(text)) {}
  TTemplateValue(const char* text) : value(std::string(text)) {}
  TTemplateValue(Array items) : value(std::move(items)) {}
  TTemplateValue(Object fields) : value(std::move(fields)) {}
};

// The shortest text that reads back as the number, as JavaScript prints it
// for the values a descriptor holds (no exponent below 1e21).
std::string NumberText(double number);

// The value as JSON, two spaces a level, keys in their order.
std::string TemplateJson(const TTemplateValue& data);

}  // namespace tessarin
