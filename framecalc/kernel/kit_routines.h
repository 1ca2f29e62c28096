#pragma once
// Small drawing and stream routines that the dialog kit's module gives the
// other parts of the suite.
#include <cstdint>
#include <string_view>

#include "platform/core/binary_stream.h"
#include "platform/core/dc.h"

namespace framecalc::kernel {

// Width and height of the text on the device, packed as height × 65536 +
// width; 0 when either does not fit in 16 bits.
std::int32_t TextExtentPacked(const platform::Dc& dc, std::string_view utf8);

// Moves the device's current position; always succeeds.
bool MoveToXY(platform::Dc& dc, int x, int y);

// The text's length (cp1250 bytes) as a 4-byte little-endian count, then
// its bytes when there are any.
void WriteStrToStream(platform::BinaryWriter& out, std::string_view utf8);

// The free-memory figure of the old memory checks: always 2147483647, so
// every such check passes.
constexpr std::int32_t MemAvailable() { return 2147483647; }

}  // namespace framecalc::kernel
