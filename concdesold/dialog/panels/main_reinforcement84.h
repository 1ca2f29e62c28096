#pragma once
// The main-reinforcement panel of the 1984-code design dialog without its
// widgets: the texts of the required, placed and checked areas, when
// "Wyznacz" and "Sprawdź" are on, the report key, and the curtailment and
// the mirrored bend of a bar group.
#include <optional>
#include <string>

#include "rcdesign/model/reinforcement_records.h"

namespace concdesold {

// Bars of diameter d (mm) for a required area (cm²): F ÷ (π d² ÷ 400) +
// 0.49, rounded half to even.
int BarCountFor(double requiredArea, double d);

// Text 401 (Fac) or 402 (Fa): "required (k) < placed", " > " when the
// placed area does not exceed it; "*" first when the minimum governs.
// Empty unless an area is required or placed and the last run sorted the
// bar lines into sides.
std::string RequiredAreaText(double required, double minimum, double placed, double d, bool sidesSorted);

// 301/303: the placed area F(6,2), empty when none.
std::string PlacedAreaText(double placed);
// 302 and 304: with bars the placed ratios over A; without, the initial
// ratios, µa first when the design Mx is positive, else µac first.
struct RatioTexts {
  std::string First, Second;  // 302, 304
};
RatioTexts RatioTextsOf(bool barsPresent, double fac, double fa, double area, double mxDesign, double muA,
                        double muAc);

// 403 after a successful check: "N/Ngr=" or "M/Mgr=" 1/r, " < " for r > 1
// else " > ", "1"; text 816 for zero design moments under bending.
std::string CapacityResultText(double r, double e, double h, double mxDesign, double myDesign);

// "Wyznacz" needs ηy > 0 (and ηx > 0 when esx is not 0) and a design force
// that shows at the display's precision; "Sprawdź" also bars, or a design
// that starts from no reinforcement at all.
bool DesignEnabled(double etaY, double etaX, double esx, double nDes, double mxDes, double myDes, int decimals);
bool CheckEnabled(bool designEnabled, bool barsPresent, bool recordHasGroups, double ratioSum);

// The report key: "*" after a failed design, "2" when the last design
// needed steel, "20" otherwise.
std::string MainReinforcementPageLabel(double resultFactor, double lastDesignArea);

// 803 and 804 at relative position c; false: nothing changed (a beep).
bool CurtailStart(rcdesign::TPretGlb& group, double c);
bool CurtailEnd(rcdesign::TPretGlb& group, double c);
// A bend made at c is copied to the other end at 1 − c when that end is
// not bent, c lies in this end's half, and Ctrl is held or bends are
// symmetric.
std::optional<double> MirroredBendAt(int side, double c, bool otherEndBent, bool ctrl, bool symmetricBending);

}  // namespace concdesold
