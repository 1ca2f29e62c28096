#pragma once
// The blocks of a report template that a design dialog fills page by page.
// A block stands between two copies of its marker ("<3>...<3>"); cutting it
// takes the block and its markers out of the source.
#include <cstddef>
#include <string>
#include <string_view>

namespace designpages {

struct RtfBlockCut {
  std::string Block;
  // Where the first marker stood; std::string::npos when it stands nowhere.
  std::size_t Position = std::string::npos;
};

// Takes the block marked by `marker` out of `source`. The block starts behind
// the first marker (a following "}{" CR LF "\par " or CR LF "\par " skipped)
// and ends two characters before the second one; the character right before
// the second marker belongs to neither. Everything from the first marker to
// the end of the second, with such a paragraph break behind it, leaves the
// source. A marker that stands once or not at all leaves the source as it
// was and gives an empty block.
RtfBlockCut CutRtfBlock(std::string& source, std::string_view marker);

}  // namespace designpages
