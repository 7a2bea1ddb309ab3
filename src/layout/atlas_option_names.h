#pragma once

#include <string>
#include <utility>
#include <vector>

#include "layout/atlas_options.h"

namespace tessarin {

// The words the command line and project files give the packer, heuristic,
// size rule and trim mode by, each with its value, the default first.
template <typename Value>
using TNamedValues = std::vector<std::pair<std::string, Value>>;

const TNamedValues<TPacker>& PackerNames();
const TNamedValues<THeuristic>& HeuristicNames();
const TNamedValues<TSizeRule>& SizeRuleNames();
const TNamedValues<TTrimMode>& TrimModeNames();

template <typename Value>
std::string NameOf(const TNamedValues<Value>& names, Value value) {
  for (const auto& [name, named] : names) {
    if (named == value) return name;
  }
  return names.front().first;
}

// False, leaving value as it is, for a word that names none.
template <typename Value>
bool ParseName(const TNamedValues<Value>& names, const std::string& text, Value& value) {
  for (const auto& [name, named] : names) {
    if (name == text) {
      value = named;
      return true;
    }
  }
  return false;
}

// The words, as "a, b or c".
template <typename Value>
std::string NamesText(const TNamedValues<Value>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i].first;
  }
  return text;
}

}  // namespace tessarin
