#pragma once
// The serviceability check of the member: its largest deflection along
// each section axis against a span limit, and the horizontal displacement
// of its end nodes against a height limit. The in-plane deflection comes
// from the second result set of the frame (the alternate bar and node
// tables, swapped in for the check); the out-of-plane one from a simple
// beam under the member's out-of-plane loading. Deflections and spans mm.
#include <array>
#include <cstdint>
#include <string_view>

#include "steeldes/checks/check_data.h"
#include "steeldes/checks/kept_result.h"

namespace framecalc::model {
struct TModelTables;
}
namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

// A limit: its label (string `Text` of the program's table) and the
// denominator of span / denominator; 0 ("Dowolne") is not checked.
struct DeflectionLimit {
  std::uint16_t Text;
  std::string_view Label;
  double Denominator;
};

inline constexpr std::array<DeflectionLimit, 9> kDeflectionLimits{{
    {768, "Dowolne", 0},
    {769, "L/350", 350},
    {770, "L/250", 250},
    {771, "L/150", 150},
    {772, "L/200", 200},
    {773, "L/400", 400},
    {774, "L/500", 500},
    {775, "L/600", 600},
    {776, "L/1000", 1000},
}};

inline constexpr std::array<DeflectionLimit, 5> kDriftLimits{{
    {777, "Dowolne", 0},
    {778, "h/250", 250},
    {779, "h/150", 150},
    {780, "h/300", 300},
    {781, "h/500", 500},
}};

// The check's outcome. The utilisation: the largest of drift / (h /
// denominator) and the two deflections against their spans.
struct DeflectionResult {
  double Utilisation = 0;
  DeflectionValues Deflections;
  std::uint8_t OutOfPlane = 0;  // out-of-plane loading on a member free to sway out of plane
  std::uint8_t FromChord = 0;   // the deflections are measured from the chord
  double SpanY = 0, SpanX = 0;  // the spans checked against [mm]: L from the chord, else as given
};

// What the check reads of the member's section: its angle, its second
// moments and its modulus.
struct DeflectionSection {
  double Alfa = 0, J1 = 0, J2 = 0, JBend = 0, E0 = 0;
};
DeflectionSection DeflectionSectionOf(const framecalc::sections::TPrzekroj& section);

// Everything the check reads but bar 1's results. LimitY, LimitX index
// kDeflectionLimits, LimitH kDriftLimits (std::out_of_range otherwise). Q
// [kN/m], Ma, Mb [kNm]: the out-of-plane loading; C2 the out-of-plane sway
// restraint; Ho [mm] the level heights are measured from; SpanY, SpanX and
// FromChord the member's settings.
struct DeflectionInput : BitCompared<DeflectionInput> {
  DeflectionSection Section;
  std::int64_t LimitY = 0, LimitX = 0, LimitH = 0;
  double Q = 0, Ma = 0, Mb = 0, C2 = 0, Ho = 0, SpanY = 0, SpanX = 0;
  std::int64_t FromChord = 0;
};

// Out-of-plane loading on a member free to sway out of plane (1 / (1 + C2)
// > 0.1) sets OutOfPlane and FromChord; from the chord both spans become
// L. A zero bending stiffness gives no out-of-plane deflection.
// Bar 1 of the run's tables `m` is the member (its length and stiffness
// reduction); the deflections and drifts are those of the characteristic
// result set (the run's `characteristic` tables).
DeflectionResult DeflectionCheck(const framecalc::model::TModelTables& m,
                                 const framecalc::model::TModelTables& characteristic, const DeflectionInput& in);

}  // namespace steeldes
