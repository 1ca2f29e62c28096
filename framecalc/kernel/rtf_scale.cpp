#include "framecalc/kernel/rtf_scale.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "framecalc/kernel/kernel_state.h"

namespace framecalc::kernel {
namespace {

// The words whose numbers scale, in the order of the passes. The match is
// textual: a longer word that starts alike has no digits after the match.
constexpr std::array<std::string_view, 14> kScaledWords = {
    "\\picscalex", "\\picscaley", "\\deftab", "\\fs", "\\tx", "\\sa", "\\sb",
    "\\fi", "\\li", "\\up", "\\cellx", "\\brdrw", "\\trgaph", "\\trleft-"};

bool IsNumberChar(char c) { return c == '-' || (c >= '0' && c <= '9'); }

// value × percent / 100, halves to the even neighbour.
std::int64_t ScaleValue(std::int64_t value, std::int64_t percent) {
  const std::int64_t product = value * percent;
  std::int64_t q = product / 100;
  std::int64_t r = product % 100;
  if (r < 0) {
    r += 100;
    --q;
  }
  if (r > 50 || (r == 50 && q % 2 != 0)) ++q;
  return q;
}

std::string ScalePass(std::string_view text, std::string_view word, std::uint16_t percent) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (;;) {
    const std::size_t at = text.find(word);
    if (at == std::string_view::npos) {
      out.append(text);
      return out;
    }
    out.append(text.substr(0, at + word.size()));
    text.remove_prefix(at + word.size());
    std::size_t run = 0;
    while (run < text.size() && IsNumberChar(text[run])) ++run;
    if (run == 0) continue;
    const std::string_view number = text.substr(0, run);
    std::int64_t value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    // A run that is no plain integer ("-", "12-3") or a huge one stays as it is.
    if (res.ec == std::errc() && res.ptr == number.data() + number.size() && value > -(std::int64_t{1} << 40) &&
        value < (std::int64_t{1} << 40)) {
      out += std::to_string(ScaleValue(value, percent));
    } else {
      out.append(number);
    }
    text.remove_prefix(run);
  }
}

}  // namespace

void FindSymbolFontTag(std::string_view rtf) {
  std::string& tag = Kernel().SymbolFontTag;
  tag.clear();
  const std::size_t name = rtf.find("Symbol");
  if (name == std::string_view::npos || name == 0) return;
  // The first brace back opens the group in front of the name, the second the font entry.
  const std::size_t first = rtf.rfind('{', name - 1);
  if (first == std::string_view::npos || first == 0) return;
  const std::size_t entry = rtf.rfind('{', first - 1);
  if (entry == std::string_view::npos) return;
  const std::size_t start = entry + 2;  // past "{\"
  if (start >= rtf.size()) return;
  const std::size_t end = rtf.find('\\', start);
  tag = std::string(rtf.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string ScaleRtfText(std::string_view rtf) {
  KernelState& k = Kernel();
  if (k.RtfZoomPercent == k.RtfLastZoom) return std::string(rtf);
  std::string text(rtf);
  for (const std::string_view word : kScaledWords) text = ScalePass(text, word, k.RtfZoomPercent);
  k.RtfLastZoom = k.RtfZoomPercent;
  return text;
}

}  // namespace framecalc::kernel
