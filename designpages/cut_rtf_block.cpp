#include "designpages/cut_rtf_block.h"

namespace designpages {
namespace {

// The paragraph break a template puts behind a marker, when there is one.
std::size_t BreakLength(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  if (rest.starts_with("}{\r\n\\par ")) return 9;
  if (rest.starts_with("\r\n\\par ")) return 7;
  return 0;
}

}  // namespace

RtfBlockCut CutRtfBlock(std::string& source, std::string_view marker) {
  RtfBlockCut cut;
  if (marker.empty()) return cut;
  const std::size_t first = source.find(marker);
  if (first == std::string::npos) return cut;
  cut.Position = first;
  const std::size_t second = source.find(marker, first + marker.size());
  if (second == std::string::npos) return cut;
  std::size_t begin = first + marker.size();
  begin += BreakLength(source, begin);
  // The block stops two characters before the second marker.
  if (second >= begin + 1) cut.Block = source.substr(begin, second - 1 - begin);
  std::size_t end = second + marker.size();
  end += BreakLength(source, end);
  source.erase(first, end - first);
  return cut;
}

}  // namespace designpages
