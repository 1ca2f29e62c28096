/*
 * Turns the stored limit state of a section into the strings a panel shows, and decides the report
 * key and whether the panel applies. CapacityTextsOf takes lengths, forces and moments from the
 * record, scales them to cm, kN and kNm, and builds the geometry, the force and moment rows and
 * the two conditions. The factor r picks the comparison sign, while the numbers on both sides come
 * from the state. The functions keep no state between calls and leave the record unchanged.
 */
#include "concdesold/dialog/panels/capacity84.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {

std::string CapF(int width, int decimals, double x) { return fk::FloatToText(width, decimals, x); }
constexpr const char* kCapacityBreak = "\r\n";
// ξ itself: a text of several lines is drawn in the platform's font, which
// has no sign of its own for the dialog font's byte.
constexpr const char* kXiMark = "ξ";
constexpr std::uint8_t kKindWithoutCompressionBars = 3;

// Lengths are divided by 10, so an h of 500 is shown as 50.0. Optional values that are not above
// zero drop out together with their separators.
std::string Geometry(const SectionStateRec84& s) {
  std::string t = "h=" + CapF(5, 1, s.h / 10);
  if (s.state != kKindWithoutCompressionBars) t += ", ho=" + CapF(5, 1, s.h0 / 10);
  if (s.a > 0) t += ", a=" + CapF(4, 1, s.a / 10);
  if (s.ac > 0) t += ", a´=" + CapF(4, 1, s.ac / 10);
  t += kCapacityBreak;
  t += "x=" + CapF(5, 1, s.x / 10) + ", (" + kXiMark + "=" + CapF(5, 3, s.xi) + ")";
  if (s.z > 0) t += "  z=" + CapF(5, 1, s.z / 10);
  t += kCapacityBreak;
  // Eccentricities appear while |e| is below five times the height: for h = 500, an e of 2499 is
  // shown and 2500 is not. CapacityTextsOf uses the same limit for the axial condition, so change
  // both together.
  if (5 * s.h > std::abs(s.e)) {
    std::string line;
    const auto add = [&line](const char* name, double v) {
      if (v == 0) return;
      if (!line.empty()) line += ", ";
      line += std::string(name) + "=" + CapF(5, 1, v / 10);
    };
    add("e", s.e);
    add("ea", s.ea);
    add("eac", s.eac);
    t += line;
  }
  return t;
}

}  // namespace

CapacityTexts CapacityTextsOf(const SectionStateRec84& s, double r, bool hasResult, int decimals) {
  CapacityTexts t;
  if (!hasResult) return t;
  t.Geometry = Geometry(s);
  // The force alone decides whether a row is filled. The line break is added even for an empty
  // row, which keeps Forces and Moments aligned line by line.
  const auto layer = [&](const char* nName, const char* mName, double n, double m, bool last) {
    if (n != 0) {
      t.Forces += nName + CapF(10, decimals, n / 1000);
      t.Moments += mName + CapF(10, decimals, m / 1e6);
    }
    if (!last) {
      t.Forces += kCapacityBreak;
      t.Moments += kCapacityBreak;
    }
  };
  layer("Nb =", "Mb =", s.Nb, s.Mb, false);
  layer("Na =", "Ma =", s.Na, s.Ma, false);
  layer("Nac=", "Mac=", s.Nac, s.Mac, true);

  const bool noCompressionBars = s.state == kKindWithoutCompressionBars;
  // The parts are added with their signs before the absolute value is taken, so tension and
  // compression offset each other. Kind 3 leaves the compression bars out of both sums.
  const double ngr = std::abs(s.Nb + s.Na + (noCompressionBars ? 0 : s.Nac)) / 1000;
  const double mgr = std::abs(s.Mb + s.Ma + (noCompressionBars ? 0 : s.Mac)) / 1e6;
  // An r of exactly 1 gives " > ".
  const std::string sign = r > 1 ? " < " : " > ";
  if (s.e != 0 && 5 * s.h > std::abs(s.e))
    t.AxialForce = "N=" + CapF(10, decimals, std::abs(s.NDes) / 1000) + sign + CapF(10, decimals, ngr) + "=Ngr";
  const double m = std::hypot(s.MxDes, s.MyDes) / 1e6;
  // The rounded text is tested, not the number: with two decimals a moment of 0.004 prints as zero
  // and gives no condition.
  if (fk::TextToFloat(CapF(10, decimals, m)) != 0)
    t.Moment = "M=" + CapF(10, decimals, m) + sign + CapF(10, decimals, mgr) + "=Mgr";
  return t;
}

std::string CapacityPageLabel(double r, std::uint8_t kind) {
  // Written as a negation so that a NaN factor also gives "*".
  if (!(r > 0)) return "*";
  switch (kind) {
    case 0:
    case 1:
      return "5g";
    case 2:
      return "5r";
    case 3:
      return "5b";
    default:
      return "*";
  }
}

bool CapacityApplies(const SectionStateRec84& s, bool barsPresent, bool recordHasGroups, double muA, double muAc) {
  const bool loaded = s.compressed != 0 || s.tensioned != 0 || s.bent1 != 0 || s.bent2 != 0;
  // A loaded member that fails this test is not rejected yet; it goes on to the two tests below.
  if (loaded && s.eta1 > 0 && s.eta2 > 0 && barsPresent) return true;
  if (recordHasGroups) return false;
  return fk::FloatSign(muA + muAc) == 0;
}

}  // namespace concdesold
