/*
 * Produces the texts of required and placed reinforcement, ratios and capacity, decides when
 * designing and checking are enabled, and edits where a bar group starts and ends. The text and
 * enabling functions depend on their arguments alone. CurtailStart and CurtailEnd change the group
 * they are given and return whether they did, and MirroredBendAt returns the matching position for
 * the other end without storing it.
 */
#include "concdesold/dialog/panels/main_reinforcement84.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "rcdesign/model/bar_groups.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {

// Formats and reads the value back, so a force that would be displayed as zero counts as zero.
bool ShowsAtPrecision(double value, int decimals) { return fk::TextToFloat(fk::FloatToText(12, decimals, value)) != 0; }

std::string RatioPercent(double value) { return value > 0 ? fk::FloatToText(4, 2, 100 * value) + "%" : std::string(); }

}  // namespace

int BarCountFor(double requiredArea, double d) {
  // Area of one bar in cm² from a diameter in mm: 16 gives about 2.01.
  const double a1 = std::numbers::pi * d * d / 400;
  if (!(a1 > 0)) return 0;
  // Adding 0.49 rounds up unless the excess is within about a hundredth of a bar: with d = 16,
  // 8.05 cm² gives 4 bars and 8.10 gives 5.
  return static_cast<int>(designkernel::RoundHalfEven(requiredArea / a1 + 0.49));
}

std::string RequiredAreaText(double required, double minimum, double placed, double d, bool sidesSorted) {
  const double req = std::max(required, minimum);
  if (!((req > 0 || placed > 0) && sidesSorted)) return {};
  std::string text = fk::FloatToText(7, 2, req) + " (" + fk::FloatToText(3, 0, BarCountFor(req, d)) + ")" + (req < placed ? " < " : " > ") +
                     fk::FloatToText(7, 2, placed);
  // The star marks a requirement set by the minimum: with 3 required, 4.5 minimum, 6.03 placed and
  // d = 16, the text has a star, 4.50, 3 bars and " < " 6.03.
  if (fk::FloatSign(required - minimum) <= 0) text.insert(0, "*");
  return text;
}

std::string PlacedAreaText(double placed) { return placed > 0 ? fk::FloatToText(6, 2, placed) : std::string(); }

RatioTexts RatioTextsOf(bool barsPresent, double fac, double fa, double area, double mxDesign, double muA,
                        double muAc) {
  if (barsPresent) {
    return {area > 0 ? RatioPercent(fac / area) : "", area > 0 ? RatioPercent(fa / area) : ""};
  }
  // Without bars the order of the two ratios follows the sign of the moment, with zero treated as
  // negative. With bars, `fac` comes first whatever the moment.
  if (mxDesign > 0) return {RatioPercent(muA), RatioPercent(muAc)};
  return {RatioPercent(muAc), RatioPercent(muA)};
}

std::string CapacityResultText(double r, double e, double h, double mxDesign, double myDesign) {
  const std::string compare = std::string(r > 1 ? " < " : " > ") + "1";
  const double inverse = r != 0 ? 1 / r : 0;
  // The axial form takes precedence over the moment form. An r of 1.25 is shown as its inverse,
  // 0.800 < 1.
  if (fk::FloatSign(e) != 0 && 5 * h > std::abs(e)) return "N/Ngr=" + fk::FloatToText(7, 3, inverse) + compare;
  if (fk::FloatSign(std::hypot(mxDesign, myDesign)) == 0) return fk::LoadResText(816);
  return "M/Mgr=" + fk::FloatToText(7, 3, inverse) + compare;
}

bool DesignEnabled(double etaY, double etaX, double esx, double nDes, double mxDes, double myDes, int decimals) {
  if (!(etaY > 0)) return false;
  // The second factor matters only when `esx` is not zero.
  if (fk::FloatSign(esx) != 0 && !(etaX > 0)) return false;
  return ShowsAtPrecision(nDes, decimals) || ShowsAtPrecision(mxDes, decimals) || ShowsAtPrecision(myDes, decimals);
}

bool CheckEnabled(bool designEnabled, bool barsPresent, bool recordHasGroups, double ratioSum) {
  return designEnabled && (barsPresent || (!recordHasGroups && fk::FloatSign(ratioSum) == 0));
}

std::string MainReinforcementPageLabel(double resultFactor, double lastDesignArea) {
  // Zero passes here and still gets a number, unlike in CapacityPageLabel, which needs a factor
  // above zero.
  if (resultFactor < 0) return "*";
  return lastDesignArea > 0 ? "2" : "20";
}

bool CurtailStart(rcdesign::TPretGlb& g, double c) {
  const int p = rcdesign::BarPartAt(g, c);
  const bool onStartParts = p >= 1 && p <= 4;
  // Works as a toggle: a start that was already moved goes back to 0 whatever c is, and the next
  // call can set it again.
  if (fk::FloatSign(g.StartPos) != 0 && onStartParts) {
    g.StartPos = 0;
    return true;
  }
  // Positions are fractions of the length; up to 0.05 the group stays unchanged and the result is
  // false.
  if (!onStartParts || !(c > 0.05)) return false;
  g.StartPos = c;
  // On parts 3 and 4 the new start lies past the start bend, so the bend's points are reset to 0.
  if (p == 3 || p == 4) g.StartBendBegin = g.MainBegin = 0;
  return true;
}

bool CurtailEnd(rcdesign::TPretGlb& g, double c) {
  const int p = rcdesign::BarPartAt(g, c);
  // Parts 1 and 4 are accepted by CurtailStart as well, so there the caller's choice of function
  // decides which end moves.
  const bool onEndParts = p == 1 || (p >= 4 && p <= 6);
  if (fk::FloatSign(g.EndPos - 1) != 0 && onEndParts) {
    g.EndPos = 1;
    return true;
  }
  if (!onEndParts || !(c < 0.95)) return false;
  g.EndPos = c;
  // The counterpart of the reset in CurtailStart: the end bend's points collapse to 1.
  if (p == 4 || p == 5) g.MainEnd = g.EndBendEnd = 1;
  return true;
}

std::optional<double> MirroredBendAt(int side, double c, bool otherEndBent, bool ctrl, bool symmetricBending) {
  if (otherEndBent || !(ctrl || symmetricBending)) return std::nullopt;
  // A negative side takes c = 0.2 and gives 0.8. Exactly 0.5 belongs to neither half, so the two
  // bends cannot meet in one point.
  const bool ownHalf = side < 0 ? c < 0.5 : c > 0.5;
  if (!ownHalf) return std::nullopt;
  return 1 - c;
}

}  // namespace concdesold
