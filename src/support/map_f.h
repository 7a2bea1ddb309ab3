#pragma once

#include <map>

namespace tessarin {

// An ordered map that can be counted and read by position in ascending key
// order. V is a pointer-like type: an empty value reads as null.
template <typename K, typename V>
class TMapF : public std::map<K, V> {
 public:
  // Number of keys.
  int Count() const { return static_cast<int>(this->size()); }

  // The key at 0-based position index, or null when index is out of range.
  const K* KeyAtIndex(int index) const {
    if (index < 0) return nullptr;
    for (const auto& [key, value] : *this) {
      if (index-- == 0) return &key;
    }
    return nullptr;
  }

  // The value at position index, counting only non-null values; null when out of range.
  V ValueAtIndex(int index) const {
    if (index < 0) return V{};
    for (const auto& [key, value] : *this) {
      if (!value) continue;
      if (index-- == 0) return value;
    }
    return V{};
  }
};

}  // namespace tessarin
