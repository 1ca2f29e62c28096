/*
 * Builds what the panel of each joint type shows: which controls take input, and lines setting a
 * value against its limit with a ratio. The numbers are results already stored in the joint, so
 * its check has to run before the panel is built. DowelPanel and PlatePanel also write to the
 * joint, switching off or forcing options that the sections or the angle rule out. A line keeps
 * its fixed slot in Lines, whichever others are filled.
 */
#include "timbdes/dialog/joint_panels.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "timbdes/dialog/results_display.h"

namespace timbdes {

using designmodule::RelationText;
using designmodule::SignEps;
using designmodule::TZadanie;

namespace {

bool BuiltUpAt(const TZadanie& task, std::int32_t section) {
  // An index outside the table counts as not built up.
  return section >= 0 && section < task.Przekroje.Count() && task.Przekroje.GetItem(section)->Kind != 0;
}

// A ratio whose limit is zero is infinite unless there is nothing to carry.
double PanelRatio(double value, double limit) {
  // Tested before the limit, so 0 against 0 gives 0, while 5 against 0 gives infinity.
  if (value == 0) return 0;
  return limit != 0 ? value / limit : INFINITY;
}

// `shownPrecision`: the relation is judged at the digits the numbers are
// shown with, so a caption never reads "150,000 > 150,000".
TJointPanelLine Line(const std::string& left, double value, double limit, const std::string& right, int digits,
                     bool shownPrecision = false) {
  TJointPanelLine l;
  l.Visible = true;
  l.Left = left;
  // An infinite value is left to RelationCaption.
  if (shownPrecision && !std::isinf(value)) {
    using framecalc::kernel::FormatFloatWidth;
    l.Caption = FormatFloatWidth(9, digits, false, value) + RelationText(digits, value, limit) +
                FormatFloatWidth(9, digits, false, limit);
  } else {
    l.Caption = RelationCaption(value, limit, digits);
  }
  l.Right = right;
  l.Ratio = PanelRatio(value, limit);
  return l;
}

}  // namespace

TJointPanel DowelPanel(TPolaczTrzpien& j, const TZadanie& task, const TJointState& s, int digits) {
  TJointPanel p;
  if (BuiltUpAt(task, s.Section) || BuiltUpAt(task, s.JoinedSection)) {
    // Has to come before SidePlates is asked below, so that the rest of the panel follows the
    // cleared ticks.
    j.SteelPlates = j.Plywood = 0;
  } else {
    // Each box is open only while the other is unticked, so to change from one to the other the
    // first must be unticked.
    p.SteelPlatesEnabled = !j.Plywood;
    p.PlywoodEnabled = !j.SteelPlates;
  }
  const bool plates = j.SidePlates();
  p.PlateThicknessEnabled = plates;
  p.PlatePlaceEnabled = plates && !j.AlongAxis;
  p.DoubleShearEnabled = p.NotchedEnabled = !plates;
  p.NeighboursEnabled = p.AlongAxisEnabled = plates;
  const double a[] = {j.MinA1, j.MinA2, j.MinA3, j.MinA4};
  for (std::size_t i = 0; i < 4; ++i) p.MinSpacings[i] = framecalc::kernel::FormatFloatWidth(8, 0, false, a[i]);

  // The index right after its letter: a blank between them parts them.
  p.Lines[0] = Line("F$<i$ =", j.MaxForce, j.Rd, "= R$<d", digits, true);
  std::string left1 = "$~s$  =";
  if (j.Plywood) {
    // A negative axial force picks the caption with the compression strength; zero or a positive
    // one picks tension.
    left1 = SignEps(5, s.Forces.N) < 0 ? "k$<m$~s$ $<m$ /f$<m,d$ +$~s$ $<c$ /f$<c,d$ ="
                                        : "k$<m$~s$ $<m$ /f$<m,d$ +$~s$ $<t$ /f$<t,d$ =";
  }
  if (j.Plywood) {
    // The plywood's stress is already a ratio to its strengths.
    p.Lines[1] = Line(left1, j.PlateStress, 1, "", digits, true);
    p.Lines[2] = Line("$~t$  =", j.PlateShear, j.PlyFvd, "= f$<v,d", digits, true);
  } else {
    p.Lines[1] = Line(left1, j.PlateStress, j.PlateFd, "= f$<d", digits, true);
    p.Lines[2] = Line("$~t$  =", j.PlateShear, 0.58 * j.PlateFd, "= 0,58 f$<d", digits, true);
  }
  // Line makes each line visible, so hiding the plate lines has to come after they are built.
  p.Lines[1].Visible = p.Lines[2].Visible = plates;
  return p;
}

TJointPanel NotchPanel(const TPolaczWrab& j, const TJointState& s, int digits) {
  TJointPanel p;
  p.DoubleNotchEnabled = j.DoubleNotchAllowed(s);
  p.Lines[1] = Line("$~s$  =", j.StressC, j.StrengthCAlpha, "= f$<cd", digits);
  // A notch in tension gets an infinite ratio however small its stress, while the caption keeps
  // the computed numbers.
  if (j.InTension) p.Lines[1].Ratio = INFINITY;
  const double fvd = j.Fvd;
  if (j.DoubleNotch) {
    // Shows the shear condition with the larger ratio, not the larger stress. With fvd = 2, a V2
    // of 2.0 gives 2.0 / 2.3 = 0.87 and a V1 of 1.5 gives 1.5 / 1.6 = 0.94, so V1 is shown; a tie
    // shows V2.
    if (PanelRatio(j.StressV2, 1.15 * fvd) >= PanelRatio(j.StressV1, 0.8 * fvd)) {
      p.Lines[2] = Line("$~t$  =", j.StressV2, 1.15 * fvd, "= 1,15 f$<vd", digits);
    } else {
      p.Lines[2] = Line("$~t$  =", j.StressV1, 0.8 * fvd, "= 0,8 f$<vd", digits);
    }
  } else {
    p.Lines[2] = Line("$~t$  =", j.StressV1, fvd, "= f$<vd", digits);
  }
  return p;
}

TJointPanel PlatePanel(TPolaczPlytkiKol& j, const TJointState& s, int digits) {
  TJointPanel p;
  p.PlateAlongEnabled = TPolaczPlytkiKol::AlongAxisFree(s.Angle);
  // When the angle leaves no choice the setting is forced in the joint itself, so data and
  // disabled box agree.
  if (!p.PlateAlongEnabled) j.AlongAxis = 1;
  const int k = j.PlateKind;
  // Of the two force conditions the larger, the second on a tie.
  const bool second = j.ForceRatio2 >= j.ForceRatio1;
  // The strength is taken at the angle of the chosen condition, so that stress and limit belong
  // together.
  const double fa = second ? PlateAnchorageStrength(k, j.Beta2, j.Alpha) : PlateAnchorageStrength(k, j.Beta1, j.Alpha);
  p.Lines[0] = Line("$~t$ $<F,d$ =", second ? j.TauF2 : j.TauF1, fa, "= f$<a,d", digits, true);
  p.Lines[1] = Line("$~t$ $<M,d$ =", std::max(j.TauM1, j.TauM2), 2 * PlateAnchorageStrength(k, 90, 90), "= f$<a,90,90,d",
                    digits, true);
  // The stresses are added within each condition before the larger sum is taken: 0.5 + 0.2 and 0.3
  // + 0.6 give 0.9, not the 1.1 of the two largest parts.
  p.Lines[2] = Line("$~t$ $<F,d$ + $~t$ $<M,d$ =", std::max(j.TauF1 + j.TauM1, j.TauF2 + j.TauM2),
                    1.5 * PlateAnchorageStrength(k, 0, 0), "= f$<a,0,0,d", digits, true);
  // Filled by hand, because the limit is printed as a plain "1" without decimals; with a limit of
  // 1 the value is its own ratio.
  TJointPanelLine& line = p.Lines[3];
  line.Visible = true;
  line.Left = "(F$<x$/R$<x$)$>2$ + (F$<y$/R$<y$)$>2$ =";
  line.Caption = framecalc::kernel::FormatFloatWidth(9, digits, false, j.Ratios[3]) + RelationText(digits, j.Ratios[3], 1) + "1";
  line.Ratio = j.Ratios[3];
  return p;
}

}  // namespace timbdes
