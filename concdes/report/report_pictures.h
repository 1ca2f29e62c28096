#pragma once
// The pictures of the design report: metafiles turned into RTF picture
// groups, the frames the drawings are fitted into, the formula pictures
// and the two small routines the chapters share (the repeated template
// block, the member's dash-dot axis). One logical unit of a picture is one
// twip; texts are measured on the report's reference device.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/dc.h"

namespace concdes::report {

// "{\pict\wmetafile8\picscalex100\picscaley100\picw" W·2540/1440 "\pich"
// H·2540/1440 "\picwgoal" W "\pichgoal" H, a blank, CR LF, the bytes in
// upper-case hexadecimal with CR LF after every 127th, "}". The numbers
// are FloatToText(9, 0).
std::string RtfPictureText(std::string_view wmfBytes, std::int32_t width, std::int32_t height);

// x = mantissa · 10^exponent, read back from FloatToText(digits + 7, -1).
void SplitMantissaExponent(int digits, double& mantissa, int& exponent, double x);

// The repeated block "<*name body*>" at `position`: the opening word (up to
// its blank) and, when a "*>" follows, the body and the "*>" are removed, so
// the text goes on at `position` with what stood behind the block. The body
// comes back in `body` (empty when there was no "*>").
void ExtractTemplateTag(std::string& text, std::size_t position, std::string& body);

// A world box mapped onto a picture: the world point at the top-left corner
// and logical units per world unit (the same along x and y).
struct PictureMapping {
  double OriginX = 0, OriginY = 0, Scale = 1;
};
// A section (extents in mm) fitted into W × H twips with `factor` times its
// size (1.6 for the section, 1.5 for the force schemes): 0.2 of the size
// free at the left (top) along the axis that sets the scale, centred along
// the other.
PictureMapping SectionPictureMapping(double xmin, double xmax, double ymin, double ymax, std::int32_t width,
                                     std::int32_t height, double factor);

// A member picture: the member's midpoint, length L (m), direction and the
// depth allowance D and margin factor c of the picture. The longer side of
// the box gets 8640 twips.
struct MemberFrame {
  std::int32_t Width = 8640, Height = 8640;
  PictureMapping Mapping;
};
MemberFrame MemberPictureFrame(double xm, double ym, double length, double cosine, double sine, double depth,
                               double margin);

// What the formula pictures measure with: the reference device's metrics
// and the report's digits.
struct FormulaContext {
  const platform::TextMeasure* Measure = &platform::ApproximateTextMeasure();
  int Digits = 3;
};

// Texts are UTF-8 whose characters stand for cp1250 bytes; the formula
// fonts use the Western character set, so the characters of the bytes
// 0xB2, 0xB3, 0xB7 and 0xD7 draw as ², ³, · and ×.
extern const std::string kSup2;   // byte 0xB2
extern const std::string kSup3;   // byte 0xB3
extern const std::string kDot;    // byte 0xB7
extern const std::string kTimes;  // byte 0xD7

// prefix, numerator over denominator, suffix; a null prefix or suffix is
// left out, an empty one takes no room. Height 620.
std::string FractionPicture(const FormulaContext& context, const std::string* prefix, const std::string& numerator,
                            const std::string& denominator, const std::string* suffix);
// prefix √radicand suffix. Height 376.
std::string RootPicture(const FormulaContext& context, const std::string* prefix, const std::string& radicand,
                        const std::string* suffix);
// 1 / (1 - |NSd| / Ncrit) = η. Height 680.
std::string MagnifierPicture(const FormulaContext& context, double eta, double ncrit, double nsd);
// 9/l0² · [Ecm·Ic/(2·klt) · (0,11/(0,1 + e0/h) + 0,1) + Es·Is] = Ncrit kN.
// Height 780.
std::string CriticalForcePicture(const FormulaContext& context, double ncrit, double klt, double is, double ic,
                                 double ecm, double e0h, double l0);

// The width of what a formula picture drew (its \picwgoal).
std::int32_t PictureGoalWidth(std::string_view picture);

}  // namespace concdes::report
