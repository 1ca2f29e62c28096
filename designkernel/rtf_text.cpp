#include "designkernel/rtf_text.h"

#include <cstdint>

#include "platform/core/cp1250.h"

namespace designkernel {

void AppendRtfUnicodeEscape(std::string& out, char32_t cp) {
  auto one = [&out](std::uint32_t unit) {
    out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(unit))) + "?";
  };
  if (cp > 0xFFFF) {
    // U+1F600 gives v = 0xF600 and so the units 0xD83D and 0xDE00.
    const std::uint32_t v = static_cast<std::uint32_t>(cp) - 0x10000;
    one(0xD800 + (v >> 10));
    one(0xDC00 + (v & 0x3FF));
  } else {
    one(static_cast<std::uint32_t>(cp));
  }
}

std::string RtfUserText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = platform::DecodeUtf8(utf8, pos);
    // Tested before the cp1250 look-up, because cp1250 holds these three as well.
    if (cp == U'\\' || cp == U'{' || cp == U'}') {
      out += '\\';
      out += static_cast<char>(cp);
      continue;
    }
    unsigned char byte = 0;
    if (cp < 0x20 || !platform::UnicodeToCp1250(cp, byte)) {
      AppendRtfUnicodeEscape(out, cp);
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

std::string RtfRaisedExponent(std::string_view power) {
  return "{\\fs22\\super\\up40 " + std::string(power) + "}";
}

}  // namespace designkernel
