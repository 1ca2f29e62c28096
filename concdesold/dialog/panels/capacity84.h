#pragma once
// The capacity panel of the 1984-code design dialog without its widgets:
// the limit state's geometry, the forces of the concrete and of both bar
// layers, the conditions N ≤ Ngr and M ≤ Mgr, its report key and when it
// applies. The dialog font draws ξ as "˘" (code page 1250 byte 0xA2).
#include <cstdint>
#include <string>

#include "concdesold/checks/section_state.h"

namespace concdesold {

struct CapacityTexts {
  std::string Geometry;    // 201, cm
  std::string Forces;      // 202, kN
  std::string Moments;     // 203, kNm
  std::string Moment;      // 401: "M=… < …=Mgr"
  std::string AxialForce;  // 402: "N=… < …=Ngr"
};

// The texts of a design section's stored result (factor r, state kind in
// the state); all empty without one. `decimals`: the options' decimals.
CapacityTexts CapacityTextsOf(const SectionStateRec84& s, double r, bool hasResult, int decimals);

// The report key: "*" unless r > 0; "5g" for kinds 0 and 1, "5r" for 2,
// "5b" for 3, "*" otherwise.
std::string CapacityPageLabel(double r, std::uint8_t kind);

// The panel applies to a compressed, tensioned or bent member with ηy, ηx
// above 0 and bars; otherwise only to a member without bar groups and
// without initial ratios (a design from nothing).
bool CapacityApplies(const SectionStateRec84& s, bool barsPresent, bool recordHasGroups, double muA, double muAc);

}  // namespace concdesold
