#pragma once
// Iteration over lists with a callback that sees the caller's state. The
// count is read once before the first call: callbacks must not add or
// remove items. Lists are indexable ranges: plain ones hold pointers,
// object lists own their items (std::unique_ptr); both hand the callback
// the item's pointer.
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>

namespace framecalc::kernel {

// Calls proc(item) for every item, in index order.
template <class List, class Proc>
void ListForEach(List& list, Proc&& proc) {
  const std::size_t count = std::size(list);
  for (std::size_t i = 0; i < count; ++i) proc(list[i]);
}

// The first item, in index order, for which test(item) holds; nullptr when none.
template <class List, class Test>
auto ListFindFirst(List& list, Test&& test) -> std::remove_cvref_t<decltype(list[0])> {
  const std::size_t count = std::size(list);
  for (std::size_t i = 0; i < count; ++i) {
    if (test(list[i])) return list[i];
  }
  return nullptr;
}

// The same over a list that owns its items.
template <class List, class Proc>
void ObjectListForEach(List& list, Proc&& proc) {
  const std::size_t count = std::size(list);
  for (std::size_t i = 0; i < count; ++i) proc(std::to_address(list[i]));
}

template <class List, class Test>
auto ObjectListFindFirst(List& list, Test&& test) -> decltype(std::to_address(list[0])) {
  const std::size_t count = std::size(list);
  for (std::size_t i = 0; i < count; ++i) {
    auto* item = std::to_address(list[i]);
    if (test(item)) return item;
  }
  return nullptr;
}

}  // namespace framecalc::kernel
