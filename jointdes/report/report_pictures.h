#pragma once
// The pictures of the connection reports: the node's drawing fitted into a
// metafile, and formulas typeset with their numbers (root signs, fractions,
// exponents). Each routine returns one RTF picture group; the writers put
// it in place of a template field. Texts are UTF-8 whose characters stand
// for cp1250 bytes; the formula fonts use the Western character set, so
// kSup2 and kSup3 draw as the superscript two and three.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "designkernel/drawing_objects.h"
#include "platform/core/dc.h"

namespace jointdes::report {

// The characters of the Western bytes 0xB2 and 0xB3 (superscript two and
// three in the formula fonts) and the multiplication sign.
extern const std::string kSup2;
extern const std::string kSup3;
inline constexpr std::string_view kTimes = "×";

// What the pictures measure texts with (the report's reference device)
// and the decimals of forces, moments and stresses.
struct PictureContext {
  const platform::TextMeasure* Measure = &platform::ApproximateTextMeasure();
  int Digits = 3;
};

// "{\pict\wmetafile8\picscalex100\picscaley100\picw..\pich..\picwgoal..\pichgoal.. " CR LF,
// the bytes in upper-case hexadecimal (CR LF after every 127th) and "}".
// width and height are the window extents in twips.
std::string RtfPictureText(std::string_view wmfBytes, std::int32_t width, std::int32_t height);

// The world rectangle mapped onto a window whose longer side is 8640 units:
// the world mapping is set, the extents returned.
struct MetafileExtent {
  std::int32_t X = 8640, Y = 8640;
};
MetafileExtent MetafileFit(double x1, double x2, double y1, double y2);

// The drawing list in a metafile (text scale 15, the extent widened by
// SkalaEksportu). Nothing for an empty list.
std::optional<std::string> DrawingRtfPicture(const designkernel::DrawingList& list, const PictureContext& context);

// prefix √(radicand) suffix; an empty text draws nothing.
std::string RootFormulaPicture(const PictureContext& context, std::string_view prefix, std::string_view radicand,
                               std::string_view suffix);
// √(numerator / denominator).
std::string RootFractionPicture(const PictureContext& context, std::string_view numerator,
                                std::string_view denominator);
std::string FractionPicture(const PictureContext& context, std::string_view numerator, std::string_view denominator);
// p1 × √(p2² + 3×(p4² + p3²)) with the numbers.
std::string WeldStressPicture(const PictureContext& context, double p1, double p2, double p3, double p4);
// k × √((F/√2)² + 3×(F/√2)²) with the numbers.
std::string WeldEqualSplitStressPicture(const PictureContext& context, double k, double f);
// 1,2 × √(c × SRt × 10³ / (bs × fd)): the end plate's least thickness.
std::string EndPlateMinThicknessPicture(const PictureContext& context, double cMin, double sRt, double bs,
                                        double fd);
// d × ∛(Rm / 1000) with the bolt's diameter and tensile strength.
std::string EndPlateCubeRootPicture(const PictureContext& context, double boltDiameter, double boltRm);
// The butt weld of a gusset plate: area (mm²), design strength, eccentricity
// (mm), angle (degrees), modulus and the two weld factors.
struct GussetButtWeld {
  double Area = 0, Fd = 0, Eccentricity = 0, AngleDeg = 0, Modulus = 0, AlfaPerp = 0, AlfaPar = 0;
};
std::string GussetStressPicture(const PictureContext& context, const GussetButtWeld& weld);
// √((a1 ± a2×a3)² + (a2×a4)²) with the numbers.
std::string RootSumOfSquaresPicture(const PictureContext& context, double a1, double a2, double a3, double a4);
// Mx·y/Ix + My·x/Iy + N/A as up to three fractions; nothing when all three
// forces round to zero.
std::optional<std::string> StressSumPicture(const PictureContext& context, double px, double py, double mx,
                                            double my, double n, double ix, double iy, double area);

}  // namespace jointdes::report
