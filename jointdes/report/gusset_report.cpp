// The report writer of the connection to a gusset plate (kind 5): the bar's
// fillet and butt welds, and once for the node the plate's joints to the
// two chords and the node's drawing.
#include <algorithm>
#include <cmath>

#include "designkernel/property_functions.h"
#include "designkernel/report_template.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "jointdes/checks/gusset.h"
#include "jointdes/report/steel_connection_report.h"

namespace jointdes::report {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using fk::FloatSign;

namespace {

// Bar indices count from 1, so 0 or an index past the list means no bar and yields the number 0.
std::int32_t BarNumber(const ConnectionNode& node, std::int32_t barIndex) {
  const std::vector<NodeBar>& bars = node.Bars;
  if (barIndex < 1 || barIndex > static_cast<std::int32_t>(bars.size())) return 0;
  return bars[static_cast<std::size_t>(barIndex - 1)].Number;
}

// One plate-to-chord joint as the report names it.
struct Joint {
  // Must be set before FillJoint, which dereferences it without a test. Chord, by contrast, may be
  // null.
  const checks::ChordWeldCheck* Check = nullptr;
  // LenA is the chord's outer weld and LenB its gusset-side weld; the initialisers at the end of
  // FillReportBlWz depend on this order.
  double LenA = 0, LenB = 0;
  const TPolacz0* Chord = nullptr;
};

// Serves both chords with one set of field stems; s is the chord's digit. It is called even when
// the joint's block was dropped, so it has to cope with a missing chord and with a check that was
// not made.
void FillJoint(Fields& f, char s, const Joint& j, const GussetRecord& g, double fdW) {
  auto name = [s](std::string_view stem, std::string_view tail = "") {
    // The digit goes between stem and tail: "sig" and "_p" for chord 1 give "$sig1_p$".
    return "$" + std::string(stem) + std::string(1, s) + std::string(tail) + "$";
  };
  const checks::ChordWeldCheck& r = *j.Check;
  const double L1 = g.PlateSizes[0];
  const std::int16_t layout = g.ChordLayout;
  const std::string x(kTimes);
  // The factors 0.01, 0.001 and 0.0001 belong to area, modulus and second moment: the second,
  // third and fourth power of a length unit ten times larger.
  f.D(name("Fs"), 2, r.Area * 0.01);
  f.D(name("Ws"), 2, r.Modulus * 0.001);
  f.P(name("sig"), r.Sigma);
  f.P(name("tau"), r.Tau);
  f.D(name("ni"), 3, r.Nu);
  f.D(name("a", "_P"), 3, r.AlphaPerp);
  f.D(name("a", "_ll"), 1, r.AlphaPar);
  f.D(name("Jx"), 1, r.Jx * 0.0001);
  f.D(name("Jy"), 1, r.Jz * 0.0001);
  f.D(name("Jo"), 1, (r.Jx + r.Jz) * 0.0001);
  const double cx = layout == checks::kChordLayout2 ? L1 - j.LenB / 2 : L1 - (j.LenA + j.LenB) / 4;
  // L1 cancels out, leaving the distance between the longer weld's far end and the middle taken
  // above. Two welds of 200 give |200 - 100| / 10 = 10.00, as does layout 2 with LenA = 0 and LenB
  // = 200.
  f.D(name("rx"), 2, std::fabs(L1 - std::max(j.LenA, j.LenB) - cx) / 10);
  double ry = 0;
  if (layout != checks::kChordLayout2 && j.Chord != nullptr) {
    const double sum = j.LenA + j.LenB;
    // The level of the weld pair's centre, weighted by length, with a zero sum guarded. YMax = 50,
    // YMin = -50 and lengths 300 and 100 give yc = 25; the farther line is then 75 away, so ry is
    // 7.50.
    const double yc = sum != 0 ? (j.LenA * j.Chord->YMax + j.LenB * j.Chord->YMin) / sum : 0;
    ry = std::max(std::fabs(j.Chord->YMax - yc), std::fabs(j.Chord->YMin - yc)) / 10;
  }
  f.D(name("ry"), 2, ry);
  f.P(name("sig", "_p"), r.SigmaPerp);
  f.P(name("tau", "_ll"), r.TauPar);
  f.T(name("WC"), RootFormulaPicture(f.Pictures(), "",
                                     " (" + f.p(r.Sigma) + "/" + FormD(3, r.AlphaPerp) + ")" + kSup2 + " + (" +
                                         f.p(r.Tau) + "/" + FormD(1, r.AlphaPar) + ")" + kSup2 + " ",
                                     ""));
  f.T(name("WS"), RootFormulaPicture(f.Pictures(), FormD(2, r.Kappa) + x + " ",
                                     " " + f.p(r.SigmaPerp) + kSup2 + " + 3" + x + "(" + f.p(r.TauPar) + kSup2 +
                                         " + " + FormD(1, r.TauPerp) + kSup2 + ") ",
                                     ""));
  // A chord the plate has no weld to was not checked: its stresses are
  // printed without a comparison, never as a pass.
  if (!(r.Area > 0)) {
    f.T(name("WarBC"), f.p(r.Reduced));
    f.T(name("WarBS"), f.p(r.Reduced));
    f.T(name("WarBS", "_"), f.p(r.SigmaPerp));
    return;
  }
  const std::string combined = f.p(r.Reduced) + std::string(Rel(r.Reduced, fdW)) + FormI(fdW);
  f.T(name("WarBC"), combined);
  f.T(name("WarBS"), combined);
  f.Relation(name("WarBS", "_"), f.p(r.SigmaPerp), r.SigmaPerp, fdW, FormI(fdW));
}

}  // namespace

// Decides which once-per-node parts this connection prints and uses them up for those that follow.
// The run and its pending flags are changed here, so a writer should take the returned parts
// instead of looking at the flags.
GussetReportParts GussetPartsForReport(const TPolacz0& connection, ReportRun& run) {
  ReportRun::GussetDecision& last = run.LastGusset;
  const std::uint32_t build = run.Build;
  // A second render of the same connection in the same build gets the earlier answer. Without
  // this, changing the preview's scale would find the flags already cleared and lose the joints
  // and the drawing. Only the latest decision is kept, and the connection is recognised by its
  // address.
  if (last.Valid && last.Build == build && last.Connection == &connection) return last.Parts;
  GussetReportPending& pending = run.GussetPending;
  GussetReportParts parts;
  parts.Joints = pending.Chords;
  // With the option unchecked each connection gets the drawing; with it checked only one that
  // still finds the flag pending.
  parts.Drawing = !fk::Parametry2D().WszystkiePrzek.Checked() || pending.Drawing;
  pending.Chords = false;
  if (parts.Drawing) pending.Drawing = false;
  last = {true, build, &connection, parts};
  return parts;
}

// Resolves the blocks in three passes, settles the drawing, then fills the fields. The parts are
// decided beforehand by GussetPartsForReport, so rendering again with the same parts changes no
// state of the node.
void FillReportBlWz(std::string& text, const checks::TPolaczBlWz& c, const GussetReportParts& parts,
                    const ReportContext& context) {
  // Used when the node has no gusset, so that the reads below need no null test; being static, it
  // outlives the reference bound to it.
  static const GussetRecord kNoPlate{};
  const ConnectionNode& node = ReportNode(context);
  const GussetRecord& g = node.Header.Gusset ? *node.Header.Gusset : kNoPlate;
  const double H1 = g.PlateSizes[2], H2 = g.PlateSizes[5], T = g.PlateSizes[6];
  const std::int16_t layout = g.ChordLayout;
  const HeadValues head = HeadOf(c);
  const int dir = c.OrientationSign();
  const fs::TMaterial* section = SectionSteel(c.SectionIndex);

  // The walls under the weld lines of both runs: the thickest for fd, the
  // thinnest for Re.
  double tmax = 0, tmin = 1e10;
  for (const double w : {c.WallUpper1, c.WallLower1, c.WallUpper2, c.WallLower2}) {
    tmax = std::max(tmax, w);
    // Walls of zero thickness are absent runs and must not become the minimum: walls 0, 6, 8 and 0
    // give tmin = 6 and tmax = 8.
    if (FloatSign(w) > 0) tmin = std::min(tmin, w);
  }
  const double fdW = designkernel::MinReal(SteelFdOrZero(section, tmax), SteelFdOrZero(g.Material, T));
  const double reW = std::max(SteelReOrZero(section, tmin), SteelReOrZero(g.Material, T));
  const std::string x(kTimes);
  std::string sumF;
  // Builds the weld area as text, one product for each run whose wall exists: throat 5 with
  // lengths 120 and 80 gives "5×120+5×80". Upper runs use Ag, lower ones Ad.
  for (const auto& [wall, length] : {std::pair{c.WallUpper1, c.WeldLenUpper1}, std::pair{c.WallUpper2, c.WeldLenUpper2}}) {
    if (FloatSign(wall) > 0) sumF += FormI(c.Ag) + x + FormI(length) + "+";
  }
  for (const auto& [wall, length] : {std::pair{c.WallLower1, c.WeldLenLower1}, std::pair{c.WallLower2, c.WeldLenLower2}}) {
    if (FloatSign(wall) > 0) sumF += FormI(c.Ad) + x + FormI(length) + "+";
  }
  // Cuts the last "+", a single byte; the test protects the case where no run has a wall.
  if (!sumF.empty()) sumF.pop_back();
  // A butt weld next to the fillets halves both limits. With a coefficient of 0.8 and fdW = 215
  // the limit is 172 without a butt weld and 86 with one.
  const double k = FloatSign(c.ButtThickness) > 0 ? 1 : 0;
  const double L94 = (1 - 0.5 * k) * c.AlphaPar * fdW, L95 = (1 - 0.5 * k) * c.AlphaPerp * fdW;

  // Blocks.
  const bool plate = FloatSign(H1 * H2 * T) != 0;
  // A joint is printed for a chord that exists, is not itself a gusset connection, and only while
  // this connection holds the node's joints and the plate has all three sizes.
  auto jointPrinted = [&](const TPolacz0* chord) {
    return chord != nullptr && chord->Kind != checks::kKindGusset && parts.Joints && plate;
  };
  const BlockMarker pass1[] = {{"(*Rozciaganie ", FloatSign(head.N) > 0},
                               {"(*Czolowa1 ", FloatSign(c.ButtThickness) > 0},
                               {"(*Pachwinowe1 ", FloatSign(c.WeldForce) != 0},
                               {"(*L=4 ", layout > 0},
                               {"(*RozciaganieB1 ", FloatSign(c.ChordNormalA) < 0},
                               {"(*RozciaganieB2 ", FloatSign(c.ChordNormalB) > 0},
                               {"(*Rysuj ", parts.Drawing}};
  // The trailing space tells "(*Czolowa " from "(*Czolowa1 " of the first pass and from
  // "(*CzolowaB " in this one.
  const BlockMarker pass2[] = {{"(*Czolowa ", FloatSign(c.ButtThickness) > 0},
                               {"(*Pachwinowe ", FloatSign(c.WeldForce) != 0},
                               {"(*CzolowaB ", g.ChordButtWelds != 0}};
  const BlockMarker pass3[] = {{"(*PolaczenieBlachy1 ", jointPrinted(c.ChordConnA)},
                               {"(*PolaczenieBlachy2 ", jointPrinted(c.ChordConnB)}};
  ResolveBlockGroup(text, pass1);
  ResolveBlockGroup(text, pass2);
  ResolveBlockGroup(text, pass3);

  // The drawing, or nothing in place of the first "$Rysunek$".
  if (parts.Drawing) {
    PutDrawing(text, node.Drawing, context);
  } else {
    (void)designkernel::ReplaceField(text, text.find("$Rysunek$"), "");
  }

  Fields f(text, context);
  FillHeadName(text, context);
  f.I("$NrPr$", BarNumber(node, c.BarIndex));
  FillHeadForces(text, context, head);
  FillHeadSecondMagnitudes(text, context, head);
  // The moment's sign follows the bar's orientation, and the same dir swaps the two weld sizes
  // further down, so that upper and lower agree with the drawn position.
  f.P("$zMMu$", -dir * head.M);
  f.D("$esx$", 3, c.WeldCentroidZ * 0.001);
  f.P("$Mo$", c.WeldMoment);
  f.P("$No$", c.WeldForce);
  // The butt weld cannot be thicker than the plate, so the smaller of the two is printed.
  f.I("$tc$", std::min(c.ButtThickness, T));
  f.I("$lcz$", c.ButtZMax - c.ButtZMin);
  f.D("$katCZ$", 1, c.ButtAngle);
  f.D("$cosB$", 3, std::cos(c.ButtAngle * fk::kDegToRad));
  f.D("$F_cz$", 2, c.ButtArea * 0.01);
  f.D("$W_cz$", 2, c.ButtModulus * 0.001);
  f.D("$ec$", 3, c.ButtEcc * 0.001);
  f.D("$ni_cz$", 3, c.ButtNu);
  f.D("$ac_P$", 3, c.ButtAlphaPerp);
  f.D("$ac_ll$", 1, c.ButtAlphaPar);
  f.P("$Ncz$", c.ButtResistance);
  f.I("$a_g$", dir > 0 ? c.Ag : c.Ad);
  f.I("$a_d$", dir > 0 ? c.Ad : c.Ag);
  f.D("$F_sp$", 2, c.WeldArea * 0.01);
  f.Signs("$sF_sp$", sumF);
  f.D("$Jsx$", 1, c.WeldJx * 0.0001);
  f.D("$Jsy$", 1, c.WeldJz * 0.0001);
  f.D("$Jo_sp$", 1, (c.WeldJx + c.WeldJz) * 0.0001);
  f.D("$r_M$", 1, c.RMax / 10);
  f.P("$tau_M$", c.TauM);
  f.P("$tau_F$", c.TauN);
  f.I("$fd$", fdW);
  f.I("$Re_sp$", reW);
  f.D("$alfa_P$", 1, c.AlphaPerp);
  f.D("$alfa_ll$", 1, c.AlphaPar);
  f.T("$W95$", RootSumOfSquaresPicture(context.Pictures, c.TauM, c.TauN, c.DirZMax, c.DirXMax));
  const double tauF = std::fabs(c.TauN);
  f.Relation("$War94$", f.p(tauF) + " ", tauF, L94, f.p(L94));
  f.Relation("$War95$", f.p(c.WeldStressMax) + " ", c.WeldStressMax, L95, f.p(L95));
  // The butt weld's strength is taken at its own thickness, so it may differ from fdW, which uses
  // the thickest wall.
  const double fdButt =
      designkernel::MinReal(SteelFdOrZero(section, c.ButtThickness), SteelFdOrZero(g.Material, T));
  f.T("$Wcz$", GussetStressPicture(context.Pictures,
                                   {.Area = c.ButtArea, .Fd = fdButt, .Eccentricity = c.ButtEcc,
                                    .AngleDeg = c.ButtAngle, .Modulus = c.ButtModulus,
                                    .AlfaPerp = c.ButtAlphaPerp, .AlfaPar = c.ButtAlphaPar}));
  f.I("$pr1$", BarNumber(node, g.FirstBar));
  f.I("$pr2$", BarNumber(node, g.SecondBar));
  f.I("$as$", g.ChordWeldSize);
  f.I("$gr$", T);
  f.I("$L_spoin$", layout == checks::kChordLayout2Plus2 ? 4 : 2);
  // Each chord's welds: the gusset-side one, then the outer one.
  f.I("$l1$", c.ChordWeldAInner);
  f.I("$l1_$", c.ChordWeldAOuter);
  f.I("$l2$", c.ChordWeldBInner);
  f.I("$l2_$", c.ChordWeldBOuter);
  f.P("$Nw1$", -c.ChordNormalA);
  f.P("$Qw1$", -c.ChordShearA);
  f.P("$Mw1$", c.ChordMomentA);
  f.P("$Nw2$", c.ChordNormalB);
  f.P("$Qw2$", c.ChordShearB);
  f.P("$Mw2$", c.ChordMomentB);
  f.P("$|Nw1|$", std::fabs(c.ChordNormalA));
  f.P("$|Qw1|$", std::fabs(c.ChordShearA));
  f.P("$|Mw1|$", std::fabs(c.ChordMomentA));
  f.P("$|Nw2|$", std::fabs(c.ChordNormalB));
  f.P("$|Qw2|$", std::fabs(c.ChordShearB));
  f.P("$|Mw2|$", std::fabs(c.ChordMomentB));
  // Outer weld first, then the gusset-side one, the reverse of the field order above. fdW is that
  // of the bar's welds and serves both chords' comparisons.
  FillJoint(f, '1', {&c.ChordCheckA, c.ChordWeldAOuter, c.ChordWeldAInner, c.ChordConnA}, g, fdW);
  FillJoint(f, '2', {&c.ChordCheckB, c.ChordWeldBOuter, c.ChordWeldBInner, c.ChordConnB}, g, fdW);
}

}  // namespace jointdes::report
