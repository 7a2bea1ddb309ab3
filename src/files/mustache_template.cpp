/*
 * Checks and renders Mustache templates with mstch. TTagScanner walks a template's tags in order,
 * keeping the current delimiters and a stack of open sections, and reports the first structural
 * problem with its line number. RenderTemplate turns a TTemplateValue tree into mstch nodes
 * through Node and renders them, with mstch's escaping set once for the whole process to
 * EscapedAsMustacheJs.
 */
#include "files/mustache_template.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <mstch/mstch.hpp>
#include <vector>

namespace tessarin {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Line numbers start at 1; offset must not be past the end of the text.
int LineAt(const std::string& text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

struct TOpenSection {
  std::string name;
  int line;
};

// Walks the tags of a template the way a Mustache parser does, keeping the
// open sections, so that a template mstch would silently render wrong (it
// ignores unbalanced sections and prints unclosed tags) is refused instead.
class TTagScanner {
 public:
  explicit TTagScanner(const std::string& text) : text_(text) {}

  std::optional<std::string> Error() {
    size_t at = 0;
    while ((at = text_.find(open_, at)) != std::string::npos) {
      const int line = LineAt(text_, at);
      // A triple tag such as {{{x}}} is only recognised with the default delimiters, and its
      // closing needs one more brace before the delimiter.
      const bool triple = open_ == "{{" && text_.compare(at + 2, 1, "{") == 0;
      const std::string close = triple ? "}" + close_ : close_;
      const size_t start = at + open_.size() + (triple ? 1 : 0);
      // The search for the closing delimiter starts after the opening one, so "{{}}" yields empty
      // content instead of a match inside the opening.
      const size_t end = text_.find(close, start);
      if (end == std::string::npos) return Located(line, "a tag opened here is never closed");
      // The loop reads open_ and close_ on every pass, so a delimiter change applies from the next
      // tag on.
      if (auto error = Tag(text_.substr(start, end - start), line)) return error;
      at = end + close.size();
    }
    // When all closings match but sections remain open, the innermost one, the last opened, is
    // reported.
    if (!sections_.empty()) {
      return Located(sections_.back().line,
                     "the section \"" + sections_.back().name + "\" opened here is never closed");
    }
    return std::nullopt;
  }

 private:
  static std::string Located(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

  std::optional<std::string> Tag(const std::string& content, int line) {
    // The first character decides the kind of tag; a plain tag keeps its whole content as the
    // name, so "{{ name }}" trims to "name".
    const char sigil = content.empty() ? '\0' : content.front();
    const std::string name = Trimmed(content.substr(sigil == '\0' ? 0 : 1));
    switch (sigil) {
      case '#':
      case '^':
        sections_.push_back({name, line});
        return std::nullopt;
      case '/': return Closed(name, line);
      case '=': return Delimiters(content, line);
      case '!': return std::nullopt;
      default: break;
    }
    // A variable tag made only of blanks, such as "{{ }}", is refused.
    if (Trimmed(content).empty()) return Located(line, "a tag names nothing");
    return std::nullopt;
  }

  std::optional<std::string> Closed(const std::string& name, int line) {
    if (sections_.empty()) return Located(line, "\"" + name + "\" closes no open section");
    // Sections must close innermost first: "{{#a}}{{#b}}{{/a}}" is refused, naming b and the line
    // it was opened on.
    if (sections_.back().name != name) {
      return Located(line, "\"" + name + "\" closes the section \"" + sections_.back().name + "\" opened on line " +
                               std::to_string(sections_.back().line));
    }
    sections_.pop_back();
    return std::nullopt;
  }

  std::optional<std::string> Delimiters(const std::string& content, int line) {
    // A change such as "{{=<% %>=}}" must end in '=' to have both signs removed; otherwise inner
    // stays empty and the change is refused.
    const std::string inner = Trimmed(content.size() >= 2 && content.back() == '='
                                          ? content.substr(1, content.size() - 2) : std::string());
    const auto space = inner.find_first_of(" \t");
    if (space == std::string::npos) return Located(line, "a delimiter change needs two delimiters");
    const std::string open = Trimmed(inner.substr(0, space)), close = Trimmed(inner.substr(space));
    // Exactly two delimiters are allowed: "= a b c =" leaves "b c" as the closing delimiter, and
    // the blank inside it refuses the change.
    if (open.empty() || close.empty() || close.find_first_of(" \t") != std::string::npos) {
      return Located(line, "a delimiter change needs two delimiters");
    }
    open_ = open;
    close_ = close;
    return std::nullopt;
  }

  // The scanner refers to the caller's text, so it must not outlive it; TemplateSyntaxError uses
  // it within one call.
  const std::string& text_;
  std::string open_ = "{{", close_ = "}}";
  std::vector<TOpenSection> sections_;
};

// mustache.js's escaping, so that the same template gives the same bytes.
std::string EscapedAsMustacheJs(const std::string& text) {
  std::string out;
  // Only these eight characters are replaced; every other byte, those above 0x7F included, passes
  // through unchanged.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '/': out += "&#x2F;"; break;
      case '`': out += "&#x60;"; break;
      case '=': out += "&#x3D;"; break;
      default: out += c;
    }
  }
  return out;
}

// Numbers that are not whole go to mstch as text, which it would otherwise
// print with six digits; such a number is never zero, so it stays truthy.
mstch::node Node(const TTemplateValue& data) {
  return std::visit(
      [](const auto& value) -> mstch::node {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, long long>) {
          return static_cast<int>(value);
        } else if constexpr (std::is_same_v<T, double>) {
          // A whole double below 1e9 in size becomes an int, so 3.0 prints as "3", while 2.5 goes
          // through NumberText.
          if (std::fabs(value) < 1e9 && value == std::floor(value)) return static_cast<int>(value);
          return NumberText(value);
        } else if constexpr (std::is_same_v<T, TTemplateValue::Array>) {
          mstch::array items;
          for (const auto& item : value) items.push_back(Node(item));
          return items;
        } else if constexpr (std::is_same_v<T, TTemplateValue::Object>) {
          mstch::map fields;
          for (const auto& [key, field] : value) fields.emplace(key, Node(field));
          return fields;
        } else {
          // The remaining kinds of value are handed to mstch as they are.
          return value;
        }
      },
      data.value);
}

}  // namespace

std::optional<std::string> TemplateSyntaxError(const std::string& text) { return TTagScanner(text).Error(); }

std::string RenderTemplate(const std::string& text, const TTemplateValue& data) {
  // mstch keeps its escaping in one library-wide setting; every render here
  // wants the same one.
  static std::once_flag escaping;
  // call_once sets the escaping just once, even when several threads start rendering at the same
  // time.
  std::call_once(escaping, [] { mstch::config::escape = EscapedAsMustacheJs; });
  return mstch::render(text, Node(data));
}

}  // namespace tessarin
