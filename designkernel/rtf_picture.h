#pragma once
// A metafile as a picture group of an RTF report: its size in hundredths of
// a millimetre and as the goal in twips, then the bytes in hexadecimal.
#include <cstdint>
#include <string>
#include <string_view>

namespace designkernel {

std::string RtfPictureGroup(std::string_view wmfBytes, std::int32_t width, std::int32_t height);

}  // namespace designkernel
