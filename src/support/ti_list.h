#pragma once

#include <iterator>
#include <list>
#include <optional>

namespace tessarin {

// A list whose links stay valid while elements are moved, until the element is
// removed. Elements are compared by identity: T is expected to be a pointer or a
// shared pointer, whose == compares the objects' addresses.
template <typename T>
class TiList {
 public:
  using Link = typename std::list<T>::iterator;
  using ConstLink = typename std::list<T>::const_iterator;

  // Appends value at the back and returns its stable link.
  Link Append(T value) { return items_.insert(items_.end(), std::move(value)); }

  // Inserts value before the element of link (end() appends) and returns its stable link.
  Link InsertBefore(Link before, T value) { return items_.insert(before, std::move(value)); }

  // Moves the element of link to the back; every link stays valid.
  void MoveLinkToBack(Link link) { items_.splice(items_.end(), items_, link); }

  // Removes the element of link; the link is invalid afterwards.
  void RemoveLink(Link link) { items_.erase(link); }

  // Swaps the element with its predecessor: 1 when it moved, 0 when it was first.
  int MoveLinkUp(Link link) {
    if (link == items_.begin()) return 0;
    items_.splice(std::prev(link), items_, link);
    return 1;
  }

  // Swaps the element with its successor: 1 when it moved, 0 when it was last.
  int MoveLinkDown(Link link) {
    auto next = std::next(link);
    if (next == items_.end()) return 0;
    items_.splice(link, items_, next);
    return 1;
  }

  // 0-based position of the very object value, -1 when the list does not hold it.
  int IndexForValue(const T& value) const {
    return IndexWhere([&value](const T& item) { return item == value; });
  }

  // 0-based position of the first element for which matches is true, -1 when there is none.
  template <typename Predicate>
  int IndexWhere(Predicate matches) const {
    int index = 0;
    for (const T& item : items_) {
      if (matches(item)) return index;
      ++index;
    }
    return -1;
  }

  // Link of the very object value, nothing when the list does not hold it.
  std::optional<Link> FindLinkR(const T& value) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (*it == value) return it;
    }
    return std::nullopt;
  }

  // Stable sort; less(a, b) is true when a must come before b. Links stay valid.
  template <typename Less>
  void StableSort(Less less) { items_.sort(less); }

  // Reverses the order in place; links stay valid.
  void Reverse() { items_.reverse(); }

  void Clear() { items_.clear(); }
  bool Empty() const { return items_.empty(); }
  int Count() const { return static_cast<int>(items_.size()); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::list<T> items_;
};

}  // namespace tessarin
