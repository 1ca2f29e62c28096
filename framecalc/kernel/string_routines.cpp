/*
 * Measures, cuts, pads and upper-cases UTF-8 text by character, and adds small block and integer
 * helpers. Utf8Length and Utf8Prefix walk the text with the platform decoder, which moves the byte
 * position itself; PadRightStr and PadLeftStr build on both. UpperStr decodes each character, maps
 * it through UpperChar and encodes the result again. No routine keeps state between calls.
 */
#include "framecalc/kernel/string_routines.h"

#include <algorithm>
#include <cstring>

#include "framecalc/kernel/char_classes.h"
#include "platform/core/cp1250.h"

namespace framecalc::kernel {
namespace {

constexpr int kMaxPad = 255;
constexpr std::int64_t kIntLimit = 2147483647;

char32_t UpperChar(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // Latin-1: à..þ except the division sign.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // Latin Extended-A: upper/lower pairs, odd/even in two runs.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
  // Lower case is odd in this run and even in the one above: ą (0x105) gives 0x104 here, ż (0x17C)
  // gave 0x17B there.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    if (c == 0x131) return c;  // dotless i has no upper-case partner of its own
    return (c % 2 == 1) ? c - 1 : c;
  }
  return c;
}

}  // namespace

std::string SpaceStr(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

std::string UpperStr(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = platform::DecodeUtf8(text, pos);
    // A genuine U+FFFD takes three bytes in UTF-8, so 0xFFFD after a single byte marks a malformed
    // one.
    if (c == 0xFFFD && pos == start + 1) {
      out += text[start];  // keep a stray byte as it is
    } else {
      platform::AppendUtf8(out, UpperChar(c));
    }
  }
  return out;
}

std::string TrimStr(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) platform::DecodeUtf8(text, pos);
  return count;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) platform::DecodeUtf8(text, pos);
  return text.substr(0, pos);
}

std::string PadRightStr(std::string_view text, int n) {
  const auto width = static_cast<std::size_t>(std::clamp(n, 0, kMaxPad));
  const std::size_t length = Utf8Length(text);
  // Past this test length is at most width, so the unsigned width - length below cannot wrap.
  if (length > width) return std::string(Utf8Prefix(text, width));
  return std::string(text) + std::string(width - length, ' ');
}

std::string PadLeftStr(std::string_view text, int n) {
  const auto width = static_cast<std::size_t>(std::clamp(n, 0, kMaxPad));
  const std::size_t length = Utf8Length(text);
  if (length > width) return std::string(Utf8Prefix(text, width));
  return std::string(width - length, ' ') + std::string(text);
}

void SwapBytes(void* a, void* b, std::uint16_t count) {
  auto* p = static_cast<unsigned char*>(a);
  auto* q = static_cast<unsigned char*>(b);
  for (std::uint16_t i = 0; i < count; ++i) std::swap(p[i], q[i]);
}

// A count of 0 compares as equal.
bool SameBytes(const void* a, const void* b, std::uint16_t count) { return std::memcmp(a, b, count) == 0; }

std::int32_t SafeAddInt(std::int32_t a, std::int32_t b) {
  // The sum is formed in 64 bits, where two 32-bit values cannot overflow. The range is symmetric,
  // so -2147483647 + -1 gives -2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp(sum, -kIntLimit, kIntLimit));
}

}  // namespace framecalc::kernel
