#pragma once
// RTF picture groups for the calculation reports: a drawing, or a formula
// line (a fraction, a root, a root over a fraction) drawn into a Windows
// metafile in twips, and the removal of highlight marks from templates.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/dc.h"

namespace designmodule {

class TRysunek;

// What the report code sets before building pictures: the preview's scale
// percentage and the text metrics of the reference device.
struct RtfPictureContext {
  std::uint16_t RtfPictScale = 100;
  const platform::TextMeasure* Measure = &platform::ApproximateTextMeasure();
};

// "{\pict\wmetafile8\picscalex..\picscaley..\picw..\pich..\picwgoal..\pichgoal.. \r\n",
// the bytes in hexadecimal with a line break after every 127th, then "}".
std::string RtfPictGroup(std::string_view wmfBytes, std::uint16_t scale, std::int32_t widthTwips,
                         std::int32_t heightTwips);

// The drawing fitted into width x height twips (the aspect kept within 2:1),
// drawn with line scale 12 and its texts shown. Leaves the drawing's line
// scale at 1 and its ShowTexts as it was; empty without a drawing.
std::string RysunekToRtfPict(const RtfPictureContext& context, TRysunek* drawing, std::int32_t width,
                             std::int32_t height);

// A backslash in a numerator or denominator opens a root and the next one
// closes it.
std::string RtfFormulaFraction(const RtfPictureContext& context, std::string_view prefix, std::string_view numerator,
                               std::string_view denominator, std::string_view suffix);
// Degrees above 2 are written at the root's hook.
std::string RtfFormulaRoot(const RtfPictureContext& context, std::string_view prefix, std::string_view radicand,
                           std::string_view suffix, std::uint8_t degree);
std::string RtfFormulaRootFraction(const RtfPictureContext& context, std::string_view before,
                                   std::string_view numerator, std::string_view denominator, std::string_view after,
                                   std::uint8_t degree);

// Deletes the "\highlight16" marks, or with removeGroups the groups holding
// them (and a "\par" closing the paragraph before them). A mark outside a
// closed group stays where it is.
void RemoveRtfHighlight(std::string& s, bool removeGroups);

}  // namespace designmodule
