/*
 * Works out what a member can carry along its axis, in two independent checks that each take a
 * section and return a utilisation with its intermediate values. The tension or compression
 * resistance comes from an effective area, which depends on how the end is connected and on the
 * holes. The buckling check first derives the torsion values, hands everything to the design
 * kernel, and copies the answer into the engine's own records. N is negative in compression
 * throughout. The only state kept between calls is the engine's slenderness warning latch.
 */
#include "steeldes/checks/member_resistance.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "designkernel/column_buckling.h"
#include "designkernel/property_functions.h"
#include "designkernel/section_routines.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/wall_model.h"

namespace steeldes {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using framecalc::kernel::FloatSign;

namespace {

// The thin-walled calculation's status word of a closed section.
constexpr int kClosedSectionStatus = 14;
constexpr double kBarSlendernessLimit = 250;

// A1 + 3 A1 / (3 A1 + A2) · A2: the outstanding part counts in part.
double ReducedArea(double a1, double a2) {
  // With a1 = 10 and a2 = 9, d is 39 and the result 10 + 30 / 39 · 9 = 16.92. A zero d returns a1
  // and avoids the division.
  const double d = 3 * a1 + a2;
  return d != 0 ? a1 + 3 * a1 / d * a2 : a1;
}

}  // namespace

// A section without a positive area keeps the defaults: all values zero, neither closed nor open.
SectionTorsion TorsionOf(const fs::TPrzekroj& section) {
  SectionTorsion t;
  if (!(section.Area > 0)) return t;
  const dk::TorsionData d = dk::StoredTorsionData(section);
  t.Ys = d.E;
  t.I0 = d.I0;
  t.By = d.EMinusHalfD;
  // Closed looks at the low byte alone while Open needs the whole word to be 0, so a section can
  // be neither.
  t.Closed = (section.ThinWalledError & 0xFF) == kClosedSectionStatus;
  t.Open = section.ThinWalledError == 0;
  return t;
}

void WarnMemberSlendernessOnce(EngineState& engine) {
  EngineState& e = engine;
  if (e.CurrentBar == e.BarWarnedBar) return;
  if (e.BatchMode != 0) {
    e.SlendernessWarningBar = 1;
  } else {
    const std::string caption = framecalc::kernel::LoadResText(kTextDimensioningCaption);
    const std::string text = framecalc::kernel::LoadResText(kTextMemberSlenderness);
    const unsigned icon = framecalc::kernel::kMbIconWarning;
    if (e.Notifier != nullptr) {
      e.Notifier->NotifyWithCaption(caption, text, icon);
    } else {
      framecalc::kernel::ShowMessageBox(caption, text, framecalc::kernel::kMbOk | icon);
    }
  }
  // Set after the batch route as well as after the message, so further points of the same bar stay
  // silent until CurrentBar changes.
  e.BarWarnedBar = e.CurrentBar;
}

AxialResult AxialResistance(const fs::TPrzekroj& section, std::uint8_t eccentricConnection,
                            std::uint8_t singleFastener, std::uint8_t enlargedHoles, double fd, double N, double psiT,
                            double psiC, double holeArea, const dk::TOtworList& wallHoles) {
  AxialResult result;
  AxialValues& axialData = result.Values;
  // A section of kind 0 with several profiles counts as concentrically connected, whatever the
  // option says.
  const bool eccentric = eccentricConnection != 0 && !section.Profiles.empty() &&
                         !(section.Kind == 0 && section.Profiles.size() > 1);
  if (!eccentric) {
    axialData.Area = section.Area * (N > 0 ? psiT : psiC);
    // cm² times MPa over 10 gives kN: 20 cm² at 215 MPa resist 430 kN.
    axialData.NR = axialData.Area * fd / 10;
  } else {
    const fs::TProfil& p = *section.Profiles.front();
    double h1 = 0;
    double h2 = 0;
    if (FloatSign(holeArea) != 0) {
      for (const auto& hole : wallHoles) h2 += hole.Area;
      if (p.FKsztalt == 'L' && !wallHoles.empty()) h1 = wallHoles.front().Area;
    }
    // In compression only enlarged holes are deducted; in tension every hole deduction stands.
    if (enlargedHoles == 0 && N < 0) h1 = h2 = 0;
    const auto psi = [&](double t) {
      return std::min(1.0, 0.8 * dk::SteelTensileToYield(section.Material != nullptr ? section.Material : p.FMaterial, t));
    };
    const double h = p.Fh, s = p.Fs, g = p.Fg, t = p.Ft, tf1 = p.Ftm;
    double a = p.FPole;
    switch (p.FKsztalt) {
      case 'L':
        // With a single fastener only the net connected leg counts; otherwise the outstanding leg
        // joins it through ReducedArea. Dimensions are in mm, so the division by 100 gives cm².
        a = singleFastener != 0 ? (h * g / 100 - h1) * psi(g) : ReducedArea(h * g / 100 - h1, (s - g) * t / 100);
        axialData.HoleArea = h1;
        break;
      case 'T':
        a = singleFastener != 0 ? (s * tf1 / 100 - h2) * psi(tf1)
                                : ReducedArea(s * t / 100 - h2, (h - tf1) * g / 100);
        axialData.HoleArea = h2;
        break;
      case 'U':
        a = singleFastener != 0 ? (h * g / 100 - h1) * psi(g) : ReducedArea(h * g / 100 - h1, 2 * (s - g) * tf1 / 100);
        axialData.HoleArea = h1;
        break;
      // Other shapes keep the profile's full area FPole, and HoleArea stays at its default.
      default:
        break;
    }
    const double count = static_cast<double>(section.Profiles.size());
    axialData.Area = a * count;
    axialData.NR = a * fd / 10 * count;
  }
  result.Utilisation = FloatSign(axialData.NR) != 0 ? std::fabs(N / axialData.NR) : 0;
  return result;
}

MemberBucklingResult MemberBucklingData(EngineState& engine, const fs::TPrzekroj& section,
                                        const MemberBucklingInput& member) {
  const double fd = member.Fd, N = member.N, psi = member.Psi;
  // Local copies, because the kernel call works on these variables and the result reads them back
  // afterwards.
  char curveX = member.CurveX, curveY = member.CurveY;
  MemberBucklingResult result;
  const SectionTorsion torsion = TorsionOf(section);
  dk::ColumnBucklingInputs in;
  in.CurvesGiven = member.GivenCurves;
  in.LacingType = member.Lacing8b;
  in.ConnectorSpacingGiven = member.ConnectorKind;  // battens: λ1 from the spacing
  in.LacingArea = member.LacingArea;
  in.ConnectorSpacing = member.DistA;
  in.BarLength = member.LengthOmega;
  in.MuTorsion = member.MuOmega;
  in.LengthX = member.Length1;
  in.LengthY = member.Length2;
  in.MuX0 = member.Mu1;
  in.MuY0 = member.Mu2;
  in.Psi = psi;
  in.N = 0;  // the message is the engine's own, once per bar
  in.Fd = fd;
  in.I0 = torsion.I0;
  // A closed section is kept out of the torsional buckling modes.
  in.TorsionExcluded = torsion.Closed ? 1 : 0;
  const dk::ColumnBuckling r =
      dk::ColumnBucklingData(section, member.WeldingStresses, member.Annealed, curveX, curveY, in,
                             engine.KernelWarnings);
  result.CurveX = curveX, result.CurveY = curveY;
  MemberBuckling& buckling = result.Buckling;

  buckling.MuX = r.MuX, buckling.MuY = r.MuY;
  buckling.Lx = r.BucklingLengthX, buckling.Ly = r.BucklingLengthY;
  buckling.LambdaX = r.SlendernessX, buckling.LambdaBarX = r.RelSlendernessX;
  buckling.LambdaY = r.SlendernessY, buckling.LambdaBarY = r.RelSlendernessY;
  buckling.NRc = r.NRc;
  buckling.Phi = r.GoverningPhi, buckling.LambdaBar = r.GoverningRelSlenderness;
  buckling.PhiX = r.PhiX, buckling.PhiY = r.PhiY;
  buckling.Nx = r.NEulerX, buckling.Ny = r.NEulerY, buckling.Nz = r.NTors, buckling.Nyz = r.NFlexTors;
  buckling.Mu = r.TorsionRatio;
  result.BuiltUp = {r.LambdaVX, r.LambdaMX, r.LambdaVY, r.LambdaMY};

  const bool compressed = FloatSign(N) < 0;
  if (compressed && (r.SlendernessX > kBarSlendernessLimit || r.SlendernessY > kBarSlendernessLimit)) {
    WarnMemberSlendernessOnce(engine);
  }
  // With N = -300, φ = 0.6 and NRc = 1000 the utilisation is 0.5. Tension or a zero NRc gives 0.
  result.Utilisation = compressed && FloatSign(r.NRc) != 0 ? std::fabs(N) / (r.GoverningPhi * r.NRc) : 0;
  return result;
}

}  // namespace steeldes
