#pragma once
// The report templates "zb84" as the build writes them into the sheets
// folder, and their block library: from the first "<0>" to the second
// "<9z>", each panel's block between two copies of its key.
#include <fstream>
#include <iterator>
#include <string>

#include "designpages/cut_rtf_block.h"
#include "platform/testing/test_paths.h"

namespace concdesold::report::testing {

inline constexpr const char* kLanguages[] = {"p", "e", "f", "g", "r"};

inline std::string SheetTemplate84(const std::string& language) {
  std::ifstream in(platform::testing::TestPath("REPORT_SHEETS") + "/zb84_" + language + ".rtf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SplitTemplate {
  std::string Frame;    // the template without its library
  std::size_t At = 0;   // where the library stood
  std::string Library;  // "<0>" ... "<9z>"
};

inline SplitTemplate Split(const std::string& text) {
  SplitTemplate s;
  const std::size_t first = text.find("<0>");
  const std::size_t last = text.find("<9z>", text.find("<9z>") + 1);
  if (first == std::string::npos || last == std::string::npos) return s;
  s.Library = text.substr(first, last + 4 - first);
  s.Frame = text.substr(0, first) + text.substr(last + 4);
  s.At = first;
  return s;
}

// The block of `key` ("0", "5g", ...) cut out of the library.
inline std::string Block(SplitTemplate& s, const std::string& key) {
  return designpages::CutRtfBlock(s.Library, "<" + key + ">").Block;
}

}  // namespace concdesold::report::testing
