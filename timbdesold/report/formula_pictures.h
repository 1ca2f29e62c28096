#pragma once
// The pictures of the timber report: formulas typeset with the member's
// numbers and the section sketch, each recorded into a Windows metafile and
// returned as one RTF picture group that a writer puts in place of a field.
//
// Formula texts are UTF-8 whose characters stand for Windows-1250 bytes; the
// formula font has the Western character set, so kSquared and kCubed (the
// bytes 0xB2 and 0xB3) draw as superscript two and three, and kTimes as the
// multiplication sign. Widths are measured in twips on the report's
// reference device, so a report reads the same on every machine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/dc.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold::report {

inline constexpr std::string_view kSquared = "˛";  // 0xB2
inline constexpr std::string_view kCubed = "ł";    // 0xB3
inline constexpr std::string_view kTimes = "×";    // 0xD7

// What the pictures measure with and the decimals of forces, moments and
// stresses ((12, d) numbers).
struct PictureContext {
  const platform::TextMeasure* Measure = nullptr;
  int Digits = 3;
};
// The reference device's measure and the report's digit count as they
// stand now.
PictureContext ReportPictureContext();

// The picture group: "{\pict\wmetafile8\picscalex100\picscaley100\picw.."
// with the sizes in hundredths of a millimetre and in twips, " " CR LF, the
// bytes in upper-case hexadecimal (CR LF after every 127th) and "}".
std::string RtfPictureText(std::string_view wmfBytes, std::int32_t widthTwips, std::int32_t heightTwips);

// prefix, numerator over denominator, suffix (no prefix or suffix: none
// drawn).
std::string FractionToRtfPicture(const PictureContext& context, std::optional<std::string_view> prefix,
                                 std::string_view numerator, std::string_view denominator,
                                 std::optional<std::string_view> suffix);
// prefix, the square root of the radicand, suffix.
std::string RootToRtfPicture(const PictureContext& context, std::optional<std::string_view> prefix,
                             std::string_view radicand, std::optional<std::string_view> suffix);

// The section sketch fitted into a box of width × height twips, with its
// construction lines, axes and overall dimensions. Empty for a section with
// no extent in x or y, or an empty box: no scale can be taken.
std::string SectionToRtfPicture(const PictureContext& context, framecalc::sections::TPrzekroj& section,
                                std::int32_t width, std::int32_t height);

// The first section field ("$PrzekA$", "$PrzekB$") replaced by the sketch
// sized by the "\absw" and "\absh" of the frame that holds it (a box of
// 4320 twips each way without them); a section that cannot be drawn
// removes the field.
void ReplaceSectionField(std::string& text, std::string_view field, const PictureContext& context,
                         framecalc::sections::TPrzekroj& section);

}  // namespace timbdesold::report
