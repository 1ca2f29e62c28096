#pragma once
// A list search every design program's shell uses.
#include <cstddef>
#include <iterator>
#include <memory>

namespace designkernel {

// The last item (walking from the end) for which test(item) holds; nullptr
// when none, also for an empty list. Items are handed to the test as
// pointers, whether the list holds pointers or owns its items.
template <class List, class Test>
auto FindLastInList(List& list, Test&& test) -> decltype(std::to_address(list[0])) {
  for (std::size_t i = std::size(list); i-- > 0;) {
    auto* item = std::to_address(list[i]);
    if (test(item)) return item;
  }
  return nullptr;
}

}  // namespace designkernel
