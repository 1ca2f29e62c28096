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

}  // namespace framecalc::sections
