#pragma once
// The plane section properties of the profile shapes, one routine per
// shape, in centimetres. framecalc's profiles and the design programs'
// module kernel (timbdes, cellbeam, wavebeam) both compute through these;
// the checks of the dimensions and what is stored stay with each caller.

namespace framecalc::sections {

// A profile's dimensions in cm: height, flange width, web, flange, the
// second flange's width and thickness, and the legs of the fillet triangle.
// A tube's wall is g.
struct SectionDimensions {
  double h = 0, s = 0, g = 0, t = 0, s2 = 0, t2 = 0, vx = 0, vy = 0;
};

// Area (cm²), second moments and product of area (cm⁴) about the centroid,
// the least radius of gyration (cm) and the centroid (cm) from the shape's
// reference corner. Every value is computed even when the area is not
// positive; the caller decides what such a shape gives.
struct PlaneProperties {
  double area = 0, jx = 0, jy = 0, dxy = 0, minRadius = 0, ex = 0, ey = 0;
};

// framecalc's profiles and the module kernel have always added and
// multiplied a few terms in different orders, so their results differ in
// the last bits; each caller names itself and keeps its own.
enum class TermOrder { kFramecalc, kDesignModule };

// "I": two flanges of possibly different size, a web and four fillets.
PlaneProperties PropertiesOfI(const SectionDimensions& d, TermOrder order);
// "S": the welded I, without fillets.
PlaneProperties PropertiesOfS(const SectionDimensions& d, TermOrder order);
// "U": a channel with two fillets.
PlaneProperties PropertiesOfU(const SectionDimensions& d, TermOrder order);
// "T": a tee with two fillets.
PlaneProperties PropertiesOfT(const SectionDimensions& d);
// "L": an angle with one fillet; dxy as drawn, not mirrored.
PlaneProperties PropertiesOfL(const SectionDimensions& d, TermOrder order);
// "Z": a zed with two fillets; dxy as drawn, not mirrored.
PlaneProperties PropertiesOfZ(const SectionDimensions& d, TermOrder order);
// "H": a rectangular hollow section with four inner fillets.
PlaneProperties PropertiesOfH(const SectionDimensions& d, TermOrder order);
// "R": a round tube of diameter h and wall g.
PlaneProperties PropertiesOfR(const SectionDimensions& d);
// "B": a solid rectangle h by s.
PlaneProperties PropertiesOfB(const SectionDimensions& d);
// "D": a right triangle h by s; dxy as drawn, not mirrored.
PlaneProperties PropertiesOfD(const SectionDimensions& d);

// The mean thickness of a flange with its share of the fillets: a sloping
// flange of an I or T, a channel's (deeper than 30 cm: half the fillet's
// height), a hollow section's. When the slope counts stays with the caller.
double SlopingFlange(double t, double s, double g, double vy);
double ChannelFlange(double t, double h, double s, double g, double vy);
double HollowFlange(double t, double h, double s, double g, double vy);

// The stability constants of an open thin-walled section: the shear centre
// ys (cm) from the centroid, the warping constant jw (cm⁶), the torsion
// constant jt (cm⁴) and the monosymmetry constant rx (cm). They are
// computed however the divisors stand: divisor is the one the caller
// checks beside the area and the second moments (the flanges' I1 + I2 of
// an I, the shear-centre denominator of a channel).
struct StabilityConstants {
  double ys = 0, jw = 0, jt = 0, rx = 0, divisor = 0;
};

// "I" and "S" with mean flange thicknesses tm, tm2 and the centroid ey
// (cm); jw of two equal or unequal flanges; jt without the rolled factor.
StabilityConstants TwoFlangeConstants(const SectionDimensions& d, double tm, double tm2, double ey, double jx,
                                      double jy, bool unequal, TermOrder order);
// "U" and "K" with mean flange thickness tm and the centroid ex (cm); a
// rolled channel's web is shorter and its jt and jw carry their factors.
StabilityConstants ChannelConstants(const SectionDimensions& d, double tm, double ex, double jy, bool rolled,
                                    TermOrder order);
// "T" with mean flange thickness tm and the centroid ey (cm); jt without
// the rolled factor.
StabilityConstants TeeConstants(const SectionDimensions& d, double tm, double ey, double jx, double jy,
                                TermOrder order);
// "L": ys from the centroid (ex, ey, cm) to the legs' intersection, and jt.
StabilityConstants AngleConstants(const SectionDimensions& d, double ex, double ey);
// "Z": jw and jt.
StabilityConstants ZedConstants(const SectionDimensions& d, double area, TermOrder order);
// "B": the torsion constant of a solid rectangle.
double RectangleTorsion(const SectionDimensions& d, TermOrder order);

// The polar radius of gyration about the shear centre.
double PolarRadiusAboutShearCentre(double ys, double area, double jx, double jy);

}  // namespace framecalc::sections
