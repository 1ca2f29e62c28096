#pragma once
// Small list routines of the steel shell that the section routines and the
// report's print driver use.
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "designkernel/list_routines.h"

namespace steeldes {

using designkernel::FindLastInList;

// The first form, in the given (screen) order, whose window handle equals
// `handle`; nullptr when none. handleOf(form) gives a form's handle.
template <class Forms, class Handle, class HandleOf>
auto FindFormByHandle(Forms& formsInScreenOrder, const Handle& handle, HandleOf&& handleOf)
    -> decltype(std::to_address(formsInScreenOrder[0])) {
  for (std::size_t i = 0; i < std::size(formsInScreenOrder); ++i) {
    auto* form = std::to_address(formsInScreenOrder[i]);
    if (form != nullptr && handleOf(*form) == handle) return form;
  }
  return nullptr;
}

// The string becomes the text.
inline void AssignText(std::string_view text, std::string& target) { target.assign(text); }

}  // namespace steeldes
