/*
 * Sizes, checks and draws a joint with a single or double notch and a tie bolt. Calculate derives
 * the depths, heel length and folded angle from the section extents in the state; Check combines
 * them with the forces and strengths and also picks the bolt; the drawing uses the stored results
 * of both. Calculate therefore has to precede Check, and Check has to precede a drawing that
 * should show the bolt for the current forces.
 */
#include "timbdes/checks/joints/notch_joint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "framecalc/kernel/float_text.h"
#include "timbdes/checks/joints/joint_contour.h"
#include "timbdes/checks/joints/joint_support.h"

namespace timbdes {

namespace dm = designmodule;

using namespace joint_detail;

namespace {

constexpr double kNotchInf = std::numeric_limits<double>::infinity();

// The out-of-plane width of a section's first profile: b, or h when the
// profile is turned by about 90 degrees.
double OutOfPlaneWidth(const dm::TPrzekroj* s) {
  const dm::TProfil* p = FirstProfile(s);
  if (!p) return 0;
  // Either direction of turn counts: -88 degrees is 2 away from 90 and takes Height. A missing
  // profile gives 0, which becomes a zero notch area in Check.
  return std::fabs(std::fabs(p->Angle) - 90) < 5 ? p->Height : p->Width;
}

}  // namespace

// Picks the first listed size strictly above the need: 11.3 gives 12, but exactly 12 gives 16.
// From 24 upwards the answer is 30, so the caller must test for needs beyond that itself.
double TieBoltDiameter(double required) {
  for (double d : {10.0, 12.0, 16.0, 20.0, 24.0}) {
    if (required < d) return d;
  }
  return 30;
}

// The floor of 200 governs up to h2 = 133.3; h2 = 160 gives 240.
double NotchHeelLength(double h2) { return 1.5 * h2 > 200 ? 1.5 * h2 : 200; }

TPolaczWrab::TPolaczWrab(std::uint8_t endA) : TPolaczKind(endA) { Kind = kJointNotch; }

std::string TPolaczWrab::EndText(const char* text) const {
  std::string s = text;
  const auto at = s.find("%s");
  if (at != std::string::npos) s.replace(at, 2, EndA ? "A" : "B");
  return s;
}

// Order and widths must match ReadKindPart: one byte, then one double.
void TPolaczWrab::WriteKindPart(platform::BinaryWriter& out) const {
  out.U8(DoubleNotch);
  out.F64(BoltDiameter);
}

void TPolaczWrab::ReadKindPart(platform::BinaryReader& in) {
  DoubleNotch = in.U8();
  BoltDiameter = in.F64();
}

// Brings the angle between the bars to its acute value whatever its sign: 120 and -120 both give
// 60.
double TPolaczWrab::FoldedAngle(const TJointState& state) const {
  const double a = std::fabs(state.Angle);
  return a <= 90 ? a : 180 - a;
}

bool TPolaczWrab::DoubleNotchAllowed(const TJointState& state) const {
  return FoldedAngle(state) <= kDoubleNotchMaxAngle + kDoubleNotchTolerance;
}

void TPolaczWrab::Calculate(const TJointContext& ctx, TJointState& state) {
  CalculateBase(ctx, *this, state);
  const double h1 = state.YMax - state.YMin, h2 = state.JoinedYMax - state.JoinedYMin;
  // For bars 200 and 150 deep the first notch is 45, the second 65 and the heel 225.
  NotchDepth1 = 0.3 * std::min(h1, h2);
  NotchDepth2 = NotchDepth1 + 20;
  HeelLength = NotchHeelLength(h2);
  const double theta = state.Angle;
  // True for angles such as -45 and 135, false for 45, -135 and exactly 90 either way. The drawing
  // then swaps the designed bar's two edges.
  Mirrored = (theta < 0 && std::fabs(theta) < 90) || (theta > 0 && std::fabs(theta) > 90);
  NotchAngle = FoldedAngle(state);
  // The flag is only ever cleared here, so a double notch does not come back by itself when the
  // angle returns within the limit.
  if (!DoubleNotchAllowed(state)) DoubleNotch = 0;
}

double TPolaczWrab::Check(const TJointContext& ctx, TJointState& state) {
  const double alpha = NotchAngle = FoldedAngle(state);
  const double a = alpha * kDeg;
  const double N = state.Forces.N, absN = std::fabs(N);
  BoltStrength = 300 / 1.1;
  // The factors fit a force in kN and a strength in N/mm², giving millimetres. At 30 degrees and N
  // = -50, tan 30 · 50 / 272.7 leads to 10.29, times 1.1 is 11.3, so a 12 bolt is chosen. At 60
  // degrees the need is zero and the smallest bolt remains.
  BoltDiameterRequired = 1.1 * std::sqrt(std::fabs(std::tan((60 - alpha) * kDeg) * N) / BoltStrength * 0.001) * 1000;
  BoltDiameter = TieBoltDiameter(BoltDiameterRequired);
  // An oversized need is reported by flag and message only; it does not raise the utilisation.
  BoltAboveSeries = BoltDiameterRequired > 30;
  if (BoltAboveSeries) ctx.Message(EndText(kNotchBoltTooLargeText));
  BarWidth1 = OutOfPlaneWidth(SectionOf(*ctx.Task, state.Section));
  BarWidth2 = OutOfPlaneWidth(SectionOf(*ctx.Task, state.JoinedSection));
  const double bmin = std::min(BarWidth1, BarWidth2);
  NotchArea = (DoubleNotch ? NotchDepth1 + NotchDepth2 : NotchDepth1) * bmin;
  Fc0d = ctx.Fc0d;
  Fc90d = ctx.Fc90d;
  Fvd = ctx.Fvd;
  // A zero area or strength leaves the ratio infinite: the check fails.
  const auto ratio = [](double v, double limit) { return v == 0 ? 0 : limit > 0 ? v / limit : kNotchInf; };
  StressC = NotchArea > 0 ? std::cos(a) * absN / NotchArea * 1000 : (absN > 0 ? kNotchInf : 0);
  const double s2 = std::sin(a) * std::sin(a), c2 = std::cos(a) * std::cos(a);
  // Runs from Fc0d at 0 degrees to Fc90d at 90. With 12 and 2 at 30 degrees: 12 / (6 · 0.25 +
  // 0.75) = 5.33.
  StrengthCAlpha = Fc90d > 0 ? Fc0d / ((Fc0d / Fc90d) * s2 + c2) : 0;
  double u = 0;
  const auto raise = [&](double r, std::int32_t check) {
    // The strict comparison lets the earlier check keep a tie, and when every ratio is zero
    // GoverningCheck stays as it was.
    if (r > u) {
      u = r;
      state.GoverningCheck = check;
    }
  };
  raise(ratio(StressC, StrengthCAlpha), 1);
  const double h1 = state.YMax - state.YMin, b2 = BarWidth2, lv = HeelLength;
  const auto stress = [&](double length) {
    const double area = b2 * length;
    return area > 0 ? std::cos(a) * absN * 1000 / area : (absN > 0 ? kNotchInf : 0);
  };
  if (DoubleNotch) {
    // With h1 = 200, depths 45 and 65, heel 225 and 30 degrees: 400 + 225 - 26 - 112.6 = 486.4.
    // The first shear check then spreads the force over 711.4 against 0.8 Fvd, the second over
    // 486.4 alone against 1.15 Fvd.
    HeelLength2 = h1 / std::sin(a) + lv - std::tan(a) * NotchDepth1 - NotchDepth2 / std::tan(a);
    StressV1 = stress(lv + HeelLength2);
    raise(ratio(StressV1, 0.8 * Fvd), 2);
    StressV2 = stress(HeelLength2);
    raise(ratio(StressV2, 1.15 * Fvd), 2);
  } else {
    // Clears what an earlier run with a double notch may have left.
    HeelLength2 = StressV2 = 0;
    StressV1 = stress(lv);
    raise(ratio(StressV1, Fvd), 2);
  }
  // A notch holds only by bearing: pulled, it fails whatever the stresses.
  InTension = dm::SignEps(5, N) > 0;
  // Comes after the ratios so that no finite result can replace it; bearing is named as governing.
  if (InTension) {
    u = kNotchInf;
    state.GoverningCheck = 1;
  }
  // Moments trigger the same message but, unlike tension, leave the utilisation unchanged.
  if (InTension || dm::SignEps(5, state.Forces.MPlane) != 0 || dm::SignEps(5, state.Forces.MPerp) != 0) {
    ctx.Message(EndText(kNotchCompressedOnlyText));
  }
  state.Utilisation = u;
  return u;
}

void TPolaczWrab::BuildConnectionView(const TJointContext& ctx, TJointState& state, dm::TRysunek& drawing) {
  const double theta = state.Angle, x1 = FarCrossing;
  const double tphi = std::tan(state.CutAngle * kDeg);
  // The crossing and both drawn lengths are set before the base view is built, since it receives
  // them through the joint and the state.
  state.NearCrossing = x1;
  state.JoinedContinues = 1;
  const double s = theta > 0 ? -state.JoinedYMin : state.JoinedYMax;
  const double t = std::tan((std::fabs(theta) >= 90 ? state.JoinedCutAngle : state.JoinedNearCutAngle) * kDeg);
  const double lv = HeelLength;
  state.JoinedDrawLength = std::fabs(t * s) + std::fabs(x1) + lv;
  DrawLength = std::fabs(tphi * s) + std::fabs(x1) + lv;
  BuildConnectionViewBase(ctx, *this, state, drawing, false);

  // d maps from the designed bar's axes to the frame and j from the joined bar's; points must not
  // be mixed between them.
  const auto d = [&](double x, double y) { return LocalToFrame(state.Dir, x, y); };
  const auto j = [&](double x, double y) { return LocalToFrame(state.JoinedDir, x, y); };
  const auto line = [&](const dm::TModelPoint& p, const dm::TModelPoint& q) { drawing.Add(dm::TLinia::Create(p, q)); };
  const double alpha = NotchAngle * kDeg;
  const double tv1 = NotchDepth1, tv2 = NotchDepth2;
  // The outline starts at yLow, and step points from there into the bar. With edges at -100 and
  // 100, a mirrored joint starts at 100 and steps downwards.
  const double yLow = Mirrored ? state.YMax : state.YMin, yHigh = Mirrored ? state.YMin : state.YMax;
  const double step = Mirrored ? -1 : 1;
  drawing.Add(dm::TPioro::Create(1, framecalc::kernel::clBlack, dm::kPenSolid, dm::kPenModeCopy));
  const dm::TModelPoint P = Pt(x1 + tphi * yLow, yLow);
  // The sine equals the cosine of the folded angle, so a depth of 45 at 30 degrees takes 52 along
  // y.
  const dm::TModelPoint Q = Pt(P.X, yLow + step * tv1 / std::sin(std::fabs(std::fabs(theta) - 90) * kDeg));
  line(d(P.X, P.Y), d(Q.X, Q.Y));
  dm::TModelPoint R, S;
  if (DoubleNotch) {
    // R lies back on the sloping cut line, and S goes from it straight across to the far edge.
    R.Y = yHigh - step * tv2 / std::cos(alpha);
    R.X = x1 + tphi * R.Y;
    S = Pt(R.X, yHigh);
    line(d(Q.X, Q.Y), d(R.X, R.Y));
    line(d(R.X, R.Y), d(S.X, S.Y));
  }
  const dm::TModelPoint T = Pt(x1 + tphi * yHigh, yHigh);
  const dm::TModelPoint& last = DoubleNotch ? S : Q;
  line(d(last.X, last.Y), d(T.X, T.Y));

  // The tie bolt across the designed bar.
  double xs = x1;
  if (DoubleNotch) {
    xs = Mirrored ? (R.X + x1 - std::fabs(tphi * state.YMin)) / 2 : (std::fabs(tphi * state.YMax) + R.X + x1) / 2;
  }
  const double ct = std::cos(theta * kDeg), tt = std::tan(theta * kDeg);
  const double y0 = Mirrored ? state.YMax : state.YMin;
  // Finds where the joined bar's edge passes x = xs: tan gives the slope, and dividing by cos
  // turns the edge's offset into a distance along y. For 60 degrees, xs = 100 and JoinedYMax = 75:
  // 173.2 + 150 = 323.2.
  const double y1 = theta >= 0 ? tt * xs + state.JoinedYMax / ct : tt * xs + state.JoinedYMin / ct;
  const double bd = BoltDiameter;
  drawing.Add(dm::TPioro::Create(0, framecalc::kernel::clBlack, dm::kPenDot, dm::kPenModeCopy));
  line(d(xs - bd / 2, y0), d(xs - bd / 2, y1));
  line(d(xs + bd / 2, y0), d(xs + bd / 2, y1));
  drawing.Add(dm::TPioro::Create(3, framecalc::kernel::clBlack, dm::kPenSolid, dm::kPenModeCopy));
  line(d(xs - bd, y0), d(xs + bd, y0));
  line(d(xs - bd, y1), d(xs + bd, y1));

  const TJointDrawOptions& o = ctx.Options;
  const auto size = static_cast<std::int32_t>(std::lround(o.HNumWym * o.wspSkaliEksportu));
  const double h1 = state.YMax - state.YMin;
  drawing.Add(dm::TPioro::Create(0, o.KolorWymiar, dm::kPenSolid, dm::kPenModeCopy));
  drawing.Add(dm::TOpis::Create(0, d(xs, y0 + (Mirrored ? h1 : -h1)), d(xs, y0),
                                "M " + framecalc::kernel::FormatFloatWidth(9, 0, false, bd), "", 0, size, true, 0, 0));
  const auto dim = [&](const dm::TModelPoint& p, const dm::TModelPoint& q, const std::string& text) {
    drawing.Add(dm::TLiniaWym::Create(p, q, text, 0, size, false, 6, 0));
  };
  const double xb = state.JoinedNearCrossing, tb = std::tan(state.JoinedNearCutAngle * kDeg);
  const double y2max = state.JoinedYMax, y2min = state.JoinedYMin;
  // The notch is measured from the joined bar's YMin edge for theta from 0 up and from its YMax
  // edge below 0.
  if (theta >= 0) {
    const double x = xb + tb * y2min;
    dim(j(x, y2min + tv1), j(x, y2min), "");
  } else {
    const double x = xb + tb * y2max;
    dim(j(x, y2max), j(x, y2max - tv1), "");
  }
  if (DoubleNotch) {
    // Placed beyond the joined bar's drawn end by a quarter of its YMax.
    const double x = y2max / 4 + state.JoinedDrawLength;
    if (theta >= 0) {
      dim(j(x, y2min), j(x, y2min + tv2), "");
    } else {
      dim(j(x, y2max - tv2), j(x, y2max), "");
    }
  }
  if (std::fabs(theta) < 90) {
    const std::string text = "min " + framecalc::kernel::FormatFloatWidth(8, 0, false, lv);
    if (theta >= 0) {
      const double x = xb + tb * y2min;
      dim(j(x + std::tan(alpha) * tv1, 1.25 * y2max), j(x - lv, 1.25 * y2max), text);
    } else {
      const double x = xb + tb * y2max;
      dim(j(x - lv, 1.25 * y2min), j(x + std::tan(alpha) * tv1, 1.25 * y2min), text);
    }
  }
}

std::string TPolaczWrab::TemplateName(const std::string& languageSuffix) const {
  return "dnwr" + languageSuffix + ".rtf";
}

std::unique_ptr<TPolacz0> ReadNotchJoint(platform::BinaryReader& in, std::uint16_t) {
  auto joint = std::make_unique<TPolaczWrab>(0);
  // The base fields come first in the stream. Derived dimensions are not among the kind's stored
  // values, so Calculate and Check must supply them.
  joint->ReadBase(in);
  joint->ReadKindPart(in);
  return joint;
}

}  // namespace timbdes
