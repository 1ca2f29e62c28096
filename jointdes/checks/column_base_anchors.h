#pragma once
// The anchor bolts of the column base: the tables by diameter, the design
// tensile capacity of one bolt and the anchorage sizes the base needs when
// the user has not given them.
#include <array>
#include <cstdint>

namespace framecalc::sections {
class TMaterial;
}

namespace jointdes::checks {

class TPolaczPS;

inline constexpr int kAnchorDiameterCount = 13;
inline constexpr std::array<std::uint8_t, kAnchorDiameterCount> kAnchorDiameters{12, 16, 20, 24, 30, 36, 42,
                                                                                 48, 52, 56, 64, 72, 80};

// The diameter (mm) of an index 0..12; 0 outside.
double AnchorDiameter(int index);
// The table values by the index's diameter; a diameter outside the list
// gives As 0, Mss 0, base length 1000 and projection 100.
double AnchorStressArea(int index);      // mm²
double AnchorNutMoment(int index);       // kNm
double AnchorBaseLength(int index);      // mm
double AnchorProjection(int index);      // mm

// Tensile strength and yield point of the anchor steel: 0 St3S (the
// library's item 1), 1 18G2 (item 3), 2..11 bolt classes 1..10.
double AnchorRm(int index, int anchorSteel);
double AnchorRe(int index, int anchorSteel);
// SRt (kN) = As × min(0.85 Re, 0.65 fu) / 1000.
double AnchorCapacity(int index, int anchorSteel);

// x rounded up to a whole multiple of 10.
double RoundUpToTen(double x);
// Required anchorage depth la (mm) by the anchor type.
double AnchorageLengthRequired(const TPolaczPS& base);
// Required side a1 (mm) of the anchor plate; 0 unless the type is 1.
double AnchorPlateSideRequired(const TPolaczPS& base);

// fck, fcd and fctd (γ = 1.8) of the foundation concrete; 0 without one.
double ConcreteFck(const framecalc::sections::TMaterial* concrete);
double ConcreteFcd(const framecalc::sections::TMaterial* concrete);
double ConcreteFctd(const framecalc::sections::TMaterial* concrete);

}  // namespace jointdes::checks
