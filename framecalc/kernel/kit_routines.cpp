/*
 * Three thin helpers over the device context and the binary writer, for measuring text, moving the
 * position and writing length-prefixed text.
 */
#include "framecalc/kernel/kit_routines.h"

#include <string>

#include "platform/core/cp1250.h"

namespace framecalc::kernel {

std::int32_t TextExtentPacked(const platform::Dc& dc, std::string_view utf8) {
  const platform::Size size = dc.GetTextExtent(utf8);
  // The height stops at 0x7FFF so that the packed value fits a signed 32-bit integer: 0x7FFF ×
  // 65536 + 0xFFFF is 2147483647.
  if (size.cx < 0 || size.cy < 0 || size.cx > 0xFFFF || size.cy > 0x7FFF) return 0;
  return size.cy * 65536 + size.cx;
}

bool MoveToXY(platform::Dc& dc, int x, int y) {
  dc.MoveTo({x, y});
  return true;
}

void WriteStrToStream(platform::BinaryWriter& out, std::string_view utf8) {
  const std::string bytes = platform::Utf8ToCp1250(utf8);
  out.U32(static_cast<std::uint32_t>(bytes.size()));
  if (!bytes.empty()) out.Write(bytes.data(), bytes.size());
}

}  // namespace framecalc::kernel
