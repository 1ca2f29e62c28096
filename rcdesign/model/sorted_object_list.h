#pragma once
// The owning, sorted object lists that concdes keeps its member model in.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framecalc/kernel/float_text.h"

namespace rcdesign {

using framecalc::kernel::FloatSign;

// An owning object list kept in the order of Compare (-1, 0, +1).
template <class T>
class TSortedObjectList {
 public:
  TSortedObjectList() = default;
  TSortedObjectList(const TSortedObjectList&) = delete;
  TSortedObjectList& operator=(const TSortedObjectList&) = delete;
  virtual ~TSortedObjectList() = default;

  virtual int Compare(const T& a, const T& b) const = 0;

  // Appends the item, then sorts the whole list; returns the index at which
  // the item was appended. Equal items keep no promised order. An insertion
  // sort: it stays sound with a comparison that has a dead band (not a
  // strict weak order), where std::sort would not.
  int AddSorted(std::unique_ptr<T> item) {
    const int appended = Count();
    Items.push_back(std::move(item));
    for (std::size_t i = 1; i < Items.size(); ++i) {
      for (std::size_t j = i; j > 0 && Compare(*Items[j - 1], *Items[j]) > 0; --j) std::swap(Items[j - 1], Items[j]);
    }
    return appended;
  }
  // Appends without sorting (the design sections keep their order of construction).
  void Add(std::unique_ptr<T> item) { Items.push_back(std::move(item)); }
  // Frees the item.
  void RemoveAt(int index) { Items.erase(Items.begin() + index); }
  void Clear() { Items.clear(); }

  int Count() const { return static_cast<int>(Items.size()); }
  bool Empty() const { return Items.empty(); }
  T& operator[](int index) { return *Items[static_cast<std::size_t>(index)]; }
  const T& operator[](int index) const { return *Items[static_cast<std::size_t>(index)]; }
  auto begin() { return Items.begin(); }
  auto end() { return Items.end(); }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

  std::vector<std::unique_ptr<T>> Items;
};

}  // namespace rcdesign
