// The fillers of the built-up member pages: the slenderness of the member
// and its chords (page 15) and the capacity of the battens or the lacing
// (page 16).
#include <algorithm>
#include <cmath>
#include <limits>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "platform/core/text_trim.h"
#include "steeldes/dialog/check_page_texts.h"
#include "steeldes/report/page_filler_support.h"
#include "steeldes/report/page_fillers.h"

namespace steeldes::report {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using fk::FloatSign;

namespace {


// A missing section reads as kind 0, which gives one connector plane in Planes and no connector
// axes in CapacityOf, so callers need no null test of their own.
std::uint8_t SectionKind(const PageFillInput& in) { return in.Section != nullptr ? in.Section->Kind : 0; }

// The number of connector planes of a built-up kind.
int Planes(std::uint8_t kind) { return (kind >= 1 && kind <= 4) || kind == 9 ? 2 : 1; }

double FirstProfileRadius(const PageFillInput& in) {
  // The radius is in cm, since page 15 prints it times 10 beside lengths in mm. A 0 means no
  // section or no profile, and callers test for it before dividing.
  return in.Section != nullptr && !in.Section->Profiles.empty() ? in.Section->Profiles.front()->Fi1 : 0;
}

// fd of the connectors' steel for thickness t; 0 without a steel.
double ConnectorFd(const MemberRecord& r, double t) {
  // A connector material that is missing or is not steel gives 0 and never reaches SteelFd.
  // BattenFactor answers that 0 with a factor of 1.
  const fs::TMaterial* m = r.ConnectorMaterial;
  return m != nullptr && m->FRodzaj == fs::kRodzajStal ? designkernel::SteelFd(m, t) : 0;
}

std::string ConnectorMaterialName(const MemberRecord& r) {
  return r.ConnectorMaterial != nullptr ? r.ConnectorMaterial->FNazwa : std::string{};
}

// What page 16 works out before its passes.
struct ConnectorCapacity {
  // One pair serves both connector types, so $2.2.1$ and $3.10.1$ print the same PhiA. Which
  // meaning holds depends on the branch CapacityOf took.
  double PhiA = 1, PhiB = 1;  // batten factors, or the lacing's φ1 and φ2
  // What the other branch does not work out stays unbounded: NR and LambdaP with battens, MR with
  // lacing. A load divided by such a value then gives no utilisation.
  double MR = kUnboundedValue, NR = kUnboundedValue, LambdaP = kUnboundedValue;
  double Lambda1 = 0, Lambda2 = 0;
  double Fdb = 0, Fdl = 0;
  // Whether the section has connectors for each axis. These become the page's (*X and (*Y markers
  // and do not depend on the capacities above.
  bool X = false, Y = false;
};

// Works out the capacity once per page; CheckPageTables2b copies the result into its field
// closures. Plane 0 feeds PhiA and Lambda1, plane 1 feeds PhiB and Lambda2, and this pairing must
// match py and px there.
ConnectorCapacity CapacityOf(const PageFillInput& in) {
  const MemberRecord& r = Record(in);
  const auto& planes = in.Data.Connectors.Planes;
  ConnectorCapacity c;
  // ConnectorKind 0 is lacing and any other value is battens. The two branches fill different
  // members and leave the rest at their defaults.
  if (r.ConnectorKind != 0) {
    const double g = r.BattenThickness, b = r.BattenWidth;
    c.Fdb = ConnectorFd(r, g);
    c.PhiA = BattenFactor(b, g, planes[0].H0, c.Fdb);
    c.PhiB = BattenFactor(b, g, planes[1].H0, c.Fdb);
    c.MR = BattenMomentResistance(b, g, c.Fdb);
  } else {
    // By their use here, pd[0] is the area in cm², pd[1] the radius of gyration in cm and pd[2]
    // the thickness in mm that selects fd.
    const auto& pd = r.ConnectorProfileData;
    c.Fdl = ConnectorFd(r, pd[2]);
    c.LambdaP = ReferenceSlenderness(c.Fdl);
    // The length is in mm and the radius in cm, hence the division by 10: 1000 mm with a radius of
    // 2 cm gives 1000 / 2 / 10 = 50. A zero radius gives 0.
    c.Lambda1 = pd[1] != 0 ? planes[0].Length / pd[1] / 10 : 0;
    c.Lambda2 = pd[1] != 0 ? planes[1].Length / pd[1] / 10 : 0;
    // The buckling factor is read from curve c at λ / λp. Where λp is not positive the ratio is
    // set to 0, which avoids the division.
    c.PhiA = designkernel::BucklingCoefficient('c', c.LambdaP > 0 ? c.Lambda1 / c.LambdaP : 0);
    c.PhiB = designkernel::BucklingCoefficient('c', c.LambdaP > 0 ? c.Lambda2 / c.LambdaP : 0);
    // cm² times MPa is a tenth of a kN, so 10 cm² at 215 MPa gives 10 · 215 / 10 = 215 kN.
    c.NR = pd[0] * c.Fdl / 10;
  }
  const std::uint8_t kind = SectionKind(in);
  // Kinds outside 1 to 10 keep both axes false, so both marked parts of page 16 are off for them.
  if (kind >= 1 && kind <= 10 && in.Section != nullptr) {
    const auto& profiles = in.Section->Profiles;
    // A section with one profile uses that profile's Fy twice, so the two positions handed to
    // ConnectorAxesOf are equal. Without profiles both are 0.
    const double y1 = !profiles.empty() ? profiles[0]->Fy : 0, y2 = profiles.size() > 1 ? profiles[1]->Fy : y1;
    const ConnectorAxes axes = ConnectorAxesOf(kind, y1, y2, in.Section->Alfa);
    c.X = axes.X, c.Y = axes.Y;
  }
  return c;
}

}  // namespace

// Reduction factor of a batten plate of width b, thickness g and clear length c, never above 1.
// With fdb = 215, b = 400, g = 5 and c = 800, b / g is 80, p is 0.65 · √1.5 = 0.796, v is 80 ·
// 0.796 / 56 = 1.137, and the factor is 0.879.
double BattenFactor(double b, double g, double c, double fdb) {
  // The tests on g and fdb must stand first, because the third one divides by both. A stocky plate
  // leaves here with 1: at fdb = 215 that is any b / g up to 15. A zero b leaves here too, so c /
  // b below is defined.
  if (g <= 0 || fdb <= 0 || b / g <= 15 * std::sqrt(215 / fdb)) return 1;
  double p = 0;
  // The two forms meet at c = b, where both give 0.65. For longer plates the cap of 0.8 takes over
  // once b / c falls below about 0.485.
  if (c / b >= 1) {
    p = std::min(0.65 * std::sqrt(2 - b / c), 0.8);
  } else {
    p = 0.65 * c / b * std::sqrt(2 - c / b);
  }
  const double v = b / g * p / 56 * std::sqrt(fdb / 215);
  // A v up to 1 means no reduction, so the factor does not rise above 1 for plates just past the
  // stocky limit.
  return v > 1 ? 1 / v : 1;
}

// Builds the markers and fields of page 15. The closures given to Field copy the local numbers and
// refer to what belongs to the input, so the input has to outlive the returned tables.
PageTables CheckPageTables2a(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  const auto& b = d.Buckling;
  const auto& b2 = d.BuiltUp;
  const auto& pd = r.ConnectorProfileData;
  const double a = r.DistA, i1 = FirstProfileRadius(in);
  const double lambdaP = ReferenceSlenderness(d.Fd);
  // Relative slenderness of one chord between connectors. With a = 1000 mm, i1 = 2 cm and λp = 84
  // it is 1000 / 2 / 10 / 84 = 0.595. A zero radius or λp gives 0.
  const double lambdaBar1 = i1 != 0 && lambdaP != 0 ? a / i1 / 10 / lambdaP : 0;
  const auto& planes = d.Connectors.Planes;
  // Connector length across the chords relative to the spacing a, by magnitude: H0 = 300 and a =
  // 600 give 0.5. Plane 0 belongs to the x fields and plane 1 to the y fields throughout this
  // page.
  const double rx = a != 0 ? std::abs(planes[0].H0) / a : 0, ry = a != 0 ? std::abs(planes[1].H0) / a : 0;
  const double area = SectionArea(in);
  const std::uint8_t kind = SectionKind(in);
  PageTables t;
  // The (*X and (*Y parts stay where the connector slenderness λv of that axis is not zero. Page
  // 16 decides its markers of the same names from the connector axes.
  t.Markers = {{"(*Mx ", d.BendsX != 0},
               {"(*My ", d.BendsY != 0},
               {"(*N ", d.Compressed != 0},
               {"(*X ", FloatSign(b2.LambdaVX) != 0},
               {"(*Y ", FloatSign(b2.LambdaVY) != 0}};
  AddPointFields(t, in);
  Field(t, "$2.0$", [a] { return Num(8, 1, a); });
  Field(t, "$2.1$", [&r] { return Num(8, 1, r.BattenWidth); });
  Field(t, "$2.2$", [&r] { return Num(8, 1, r.BattenThickness); });
  Field(t, "$2.3$", [&r] { return DocumentUserText(ConnectorMaterialName(r)); });
  Field(t, "$2.4$", [&r] {
    return DocumentUserText(std::string(1, r.ConnectorProfileShape) + " " +
                            std::string(platform::TrimLine(r.ConnectorProfileName, " ")));
  });
  Field(t, "$2.5$", [i1] { return Num(8, 1, i1 * 10); });
  Field(t, "$2.6$", [&b2] { return Num(8, 2, fk::MaxFloat(b2.LambdaVX, b2.LambdaVY)); });
  Field(t, "$2.7$", [a, i1] { return Num(8, 2, i1 != 0 ? a / i1 / 10 : 0); });
  Field(t, "$2.8$", [&pd] { return Num(8, 2, pd[0]); });
  Field(t, "$2.9$", [lambdaP] { return Num(8, 2, lambdaP); });
  Field(t, "$2.9.1$", [rx] { return Num(8, 3, rx); });
  Field(t, "$2.9.2$", [ry] { return Num(8, 3, ry); });
  Field(t, "$2.20.1$", [&pd, rx] { return Num(8, 2, pd[0] * rx); });
  Field(t, "$2.20.2$", [&pd, ry] { return Num(8, 2, pd[0] * ry); });
  // The ratio is capped at 1 here but not in $2.20.1$ and $2.20.2$: an area of 5 cm² at a ratio of
  // 1.5 prints 7.5 there and 5 here.
  Field(t, "$2.10.1$", [&pd, rx] { return Num(8, 2, pd[0] * std::min(1.0, rx)); });
  Field(t, "$2.10.2$", [&pd, ry] { return Num(8, 2, pd[0] * std::min(1.0, ry)); });
  AddPrincipalBucklingFields(t, in);
  Field(t, "$3.1$", [&d] { return Num(8, 3, d.EffSection.PhiSecondN); });
  Field(t, "$3.2$", [lambdaBar1] { return Num(8, 3, lambdaBar1); });
  Field(t, "$3.3$", [&d] { return Num(8, 3, d.BranchPhi); });
  // The field numbers do not follow the member numbers: $3.4.1$ takes EffRatio2, $3.4.2$ EffRatio3
  // and $3.4.3$ EffRatio1. Page 15's template relies on this pairing.
  Field(t, "$3.4.1$", [&d] { return Num(6, 3, d.EffRatio2); });
  Field(t, "$3.4.2$", [&d] { return Num(6, 3, d.EffRatio3); });
  Field(t, "$3.4.3$", [&d] { return Num(6, 3, d.EffRatio1); });
  Field(t, "$W38$", [&in, &d] {
    return Picture(in, "ReferenceSlendernessPicture", {d.Fd},
                   [&] { return ReferenceSlendernessPicture(d.Fd, in.Pictures); });
  });
  // λ̄ = λm / λp × √ψ.
  const auto ratioRoot = [&in, &d, lambdaP](double lambdaBar, double lambdaM) {
    // The inner closure refers to this closure's parameters, so it is valid only while the Picture
    // call runs. The same holds for the other picture helpers.
    return Picture(in, "SlendernessRatioRootPicture", {lambdaM, lambdaP, d.EffRatio1, lambdaBar},
                   [&] { return SlendernessRatioRootPicture(lambdaM, lambdaP, d.EffRatio1, lambdaBar, in.Pictures); });
  };
  Field(t, "$W36x$", [&b, &b2, ratioRoot] { return ratioRoot(b.LambdaBarX, b2.LambdaMX); });
  Field(t, "$W36y$", [&b, &b2, ratioRoot] { return ratioRoot(b.LambdaBarY, b2.LambdaMY); });
  // λm = √(λ² + m/2 · λv²), m the chords in the plane: four for kind 2.
  const double m = kind == 2 ? 4 : 2;
  // λm comes ready from the check and is only displayed. With λ = 40 and λv = 30, m = 2 gives
  // √(1600 + 900) = 50, and m = 4 gives √(1600 + 1800) = 58.3.
  const auto equivalent = [&in, m](double lambdaM, double lambdaV, double lambda) {
    return Picture(in, "EquivalentSlendernessPicture", {m, lambda, lambdaV, lambdaM},
                   [&] { return EquivalentSlendernessPicture(m, lambda, lambdaV, lambdaM, in.Pictures); });
  };
  Field(t, "$W59x$", [&b, &b2, equivalent] { return equivalent(b2.LambdaMX, b2.LambdaVX, b.LambdaX); });
  Field(t, "$W59y$", [&b, &b2, equivalent] { return equivalent(b2.LambdaMY, b2.LambdaVY, b.LambdaY); });
  const auto lacing = [&in, &r, &pd, area, kind](double ratio, double lambdaV) {
    // q repeats the capped area of $2.10.1$ and $2.10.2$, so the picture and those fields show the
    // same number. This planes is the count of connector planes and hides the outer array.
    const double q = pd[0] * std::min(1.0, ratio), planes = Planes(kind);
    const bool flag = r.Lacing8b != 0;
    return Picture(in, "LacingSlendernessPicture", {planes, flag ? 1.0 : 0.0, lambdaV, area, q},
                   [&] { return LacingSlendernessPicture(planes, flag, lambdaV, area, q, in.Pictures); });
  };
  Field(t, "$W60x$", [&b2, lacing, rx] { return lacing(rx, b2.LambdaVX); });
  Field(t, "$W60y$", [&b2, lacing, ry] { return lacing(ry, b2.LambdaVY); });
  return t;
}

// Builds page 16 for battens and lacing alike, so the fields of both are always defined. Shear
// along y goes with bending about x, which is why the x fields read py and the y fields px.
PageTables CheckPageTables2b(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  const ConnectorValues& cd = d.Connectors;
  const ConnectorPlane& py = cd.Planes[0];  // the plane carrying the shear along y
  const ConnectorPlane& px = cd.Planes[1];  // along x
  const auto& pd = r.ConnectorProfileData;
  const ConnectorCapacity c = CapacityOf(in);
  const double area = SectionArea(in), a = r.DistA;
  const std::uint8_t kind = SectionKind(in);
  PageTables t;
  t.Markers = {{"(*X ", c.X}, {"(*Y ", c.Y}};
  AddPointFields(t, in);
  const auto against = [](double s, double limit) { return NumSet(s) + RelationText(s, limit) + NumSet(limit); };
  Field(t, "$1.2.1$", [&d] { return NumSet(std::abs(d.Vy)); });
  Field(t, "$1.2.2$", [&d] { return NumSet(std::abs(d.Vx)); });
  Field(t, "$2.1.1$", [&py] { return NumSet(py.Q); });
  Field(t, "$2.1.2$", [&px] { return NumSet(px.Q); });
  // The comparison shear is 1.2 times the member's, by magnitude: Vy = -50 prints 60. The design
  // value Q in $2.1.1$ and $2.1.2$ comes ready from the connector values.
  Field(t, "$2.20.1$", [&d] { return NumSet(std::abs(1.2 * d.Vy)); });
  Field(t, "$2.20.2$", [&d] { return NumSet(std::abs(1.2 * d.Vx)); });
  Field(t, "$2.21$", [area] { return Num(8, 2, area); });
  Field(t, "$2.22$", [&d] { return Num(8, 0, d.Fd); });
  // The least shear as a share of the chord capacity, in kN: 50 cm² at 215 MPa gives 0.012 · 50 ·
  // 215 / 10 = 12.9.
  Field(t, "$2.23$", [&d, area] { return NumSet(0.012 * area * d.Fd / 10); });
  Field(t, "$2.1$", [&r] { return Num(8, 1, r.BattenWidth); });
  Field(t, "$2.2$", [&r] { return Num(8, 1, r.BattenThickness); });
  Field(t, "$0.2$", [c] { return Num(8, 0, c.Fdb); });
  Field(t, "$2.2.1$", [c] { return Num(8, 3, c.PhiA); });
  Field(t, "$2.2.2$", [c] { return Num(8, 3, c.PhiB); });
  Field(t, "$2.3.1$", [&py] { return NumSet(py.VR); });
  Field(t, "$2.3.2$", [&px] { return NumSet(px.VR); });
  Field(t, "$2.4$", [c] { return NumSet(c.MR); });
  Field(t, "$War1x$", [&py, against] { return against(py.V, py.VR); });
  Field(t, "$War1y$", [&px, against] { return against(px.V, px.VR); });
  Field(t, "$War2x$", [&py, c, against] { return against(py.M, c.MR); });
  Field(t, "$War2y$", [&px, c, against] { return against(px.M, c.MR); });
  Field(t, "$3.1.1$", [&py] { return Num(8, 1, py.Length); });
  Field(t, "$3.1.2$", [&px] { return Num(8, 1, px.Length); });
  Field(t, "$3.2.1$", [&py] { return Num(8, 1, py.H0); });
  Field(t, "$3.2.2$", [&px] { return Num(8, 1, px.H0); });
  Field(t, "$3.3.1$", [&py] { return NumSet(py.N); });
  Field(t, "$3.3.2$", [&px] { return NumSet(px.N); });
  // The count depends on the kind alone, so both axes print the same number.
  Field(t, "$3.4.1$", [kind] { return Num(2, 0, Planes(kind)); });
  Field(t, "$3.4.2$", [kind] { return Num(2, 0, Planes(kind)); });
  Field(t, "$3.4$", [&pd] { return Num(8, 2, pd[0]); });
  Field(t, "$0.3$", [c] { return Num(8, 0, c.Fdl); });
  Field(t, "$3.5$", [c] { return NumSet(c.NR); });
  Field(t, "$3.6$", [&pd] { return Num(8, 1, pd[1] * 10); });
  Field(t, "$3.8.1$", [c] { return Num(8, 2, c.Lambda1); });
  Field(t, "$3.8.2$", [c] { return Num(8, 2, c.Lambda2); });
  Field(t, "$3.7$", [c] { return Num(8, 2, c.LambdaP); });
  Field(t, "$3.9.1$", [c] { return Num(8, 3, c.Lambda1 / c.LambdaP); });
  Field(t, "$3.9.2$", [c] { return Num(8, 3, c.Lambda2 / c.LambdaP); });
  Field(t, "$3.10.1$", [c] { return Num(8, 3, c.PhiA); });
  Field(t, "$3.10.2$", [c] { return Num(8, 3, c.PhiB); });
  Field(t, "$W38$", [&in, c] {
    return Picture(in, "ReferenceSlendernessPicture", {c.Fdl},
                   [&] { return ReferenceSlendernessPicture(c.Fdl, in.Pictures); });
  });
  const auto axial = [&in, c](double n, double phi) {
    // Utilisation n / (φ · NR): 43 kN with φ = 0.5 and NR = 215 gives 0.4. A zero factor or
    // resistance gives 0 instead of a division by zero.
    const double u = phi != 0 && c.NR != 0 ? n / phi / c.NR : 0;
    return Picture(in, "AxialConditionPicture", {n, phi, c.NR, u},
                   [&] { return AxialConditionPicture(n, phi, c.NR, u, in.Pictures); });
  };
  Field(t, "$W39x$", [&py, c, axial] { return axial(py.N, c.PhiA); });
  Field(t, "$W39y$", [&px, c, axial] { return axial(px.N, c.PhiB); });
  const auto net = [&cd, c](double n) {
    // Net section resistance in kN from cm² and MPa. The text also shows its two factors, so 4 cm²
    // at 215 MPa reads as 86 followed by 4.00 times 215.
    const double limit = c.Fdl * cd.NetArea / 10;
    return NumSet(n) + (limit > n ? " < " : " > ") + NumSet(limit) + " = " + Num(8, 2, cd.NetArea) + "\\u215?" +
           Num(4, 0, c.Fdl);
  };
  Field(t, "$W32x$", [&py, net] { return net(py.N); });
  Field(t, "$W32y$", [&px, net] { return net(px.N); });
  // F = Q·a / (m·(n − 1)·c) and M = Q·a / (n·m): two chords, m planes.
  const double planes = Planes(kind);
  // With Q = 20, a = 600, H0 = 300 and two planes the force is 20 · 600 / (2 · 1 · 300) = 20. f
  // comes ready from the connector values and is not recomputed here.
  const auto force = [&in, a, planes](double f, double q, double h) {
    return Picture(in, "ConnectorForcePicture", {2, planes, f, q, a, h},
                   [&] { return ConnectorForcePicture(2, planes, f, q, a, h, in.Pictures); });
  };
  Field(t, "$W63ax$", [&py, force] { return force(py.V, py.Q, py.H0); });
  Field(t, "$W63ay$", [&px, force] { return force(px.V, px.Q, px.H0); });
  const auto moment = [&in, a, planes](double m, double q) {
    return Picture(in, "ConnectorMomentPicture", {2, planes, m, q, a},
                   [&] { return ConnectorMomentPicture(2, planes, m, q, a, in.Pictures); });
  };
  Field(t, "$W63bx$", [&py, moment] { return moment(py.M, py.Q); });
  Field(t, "$W63by$", [&px, moment] { return moment(px.M, px.Q); });
  return t;
}

void FillCheckPageReport2a(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables2a(in)); }
void FillCheckPageReport2b(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables2b(in)); }

// Each label here has to be matched by PageFor. Labels that differ only in their ending, such as
// 9x and 9xy, share one filler.
const std::vector<std::string_view> kCheckPageLabels = {
    "0",    "1",    "2-3",   "2-4k", "2-4n", "2-4o", "3",   "3s",  "4",   "4m",   "5",   "6",
    "6w",   "7",    "8-12",  "8-34", "9x",   "9y",   "9xy", "10x", "10y", "10xy", "11x", "11y",
    "11xy", "11xi", "11xyi", "12",   "13",   "w1p",  "w1k", "w2p", "w2k", "14"};

namespace {

// Both pointers stay null for an unknown label, and the two lookups at the end of the file pass
// that null on.
struct PageOfLabel {
  PageFiller Filler = nullptr;
  PageTablesMaker Tables = nullptr;
};

PageOfLabel PageFor(std::string_view label) {
  // substr shortens its count to the label's length, so a label shorter than the prefix compares
  // unequal and does not throw.
  const auto starts = [label](std::string_view prefix) { return label.substr(0, prefix.size()) == prefix; };
  // One-digit pages are compared whole, so that label 1 does not also catch 10x or 12. Prefixes
  // are used where a page has several variants.
  if (label == "0") return {FillCheckPageReport0, CheckPageTables0};
  if (label == "1") return {FillCheckPageReport1, CheckPageTables1};
  if (starts("2-")) return {FillCheckPageReport2, CheckPageTables2};
  if (label == "3" || label == "3s") return {FillCheckPageReport3, CheckPageTables3};
  if (label == "4" || label == "4m") return {FillCheckPageReport4, CheckPageTables4};
  if (label == "5") return {FillCheckPageReport5, CheckPageTables5};
  if (label == "6" || label == "6w") return {FillCheckPageReport6, CheckPageTables6};
  if (label == "7") return {FillCheckPageReport7, CheckPageTables7};
  if (starts("8-")) return {FillCheckPageReport8, CheckPageTables8};
  if (starts("10")) return {FillCheckPageReport10, CheckPageTables10};
  if (starts("11")) return {FillCheckPageReport11, CheckPageTables11};
  if (label == "12") return {FillCheckPageReport12, CheckPageTables12};
  if (label == "13") return {FillCheckPageReport13, CheckPageTables13};
  if (label == "14") return {FillCheckPageReport14, CheckPageTables14};
  // The length test keeps a bare 9 from matching: this page exists only with an ending such as x,
  // y or xy.
  if (starts("9") && label.size() > 1) return {FillCheckPageReport9, CheckPageTables9};
  if (starts("w1")) return {FillCheckPageReport2a, CheckPageTables2a};
  if (starts("w2")) return {FillCheckPageReport2b, CheckPageTables2b};
  return {};
}

}  // namespace

// Both lookups go through PageFor, so a label's filler and its tables stay paired when a page is
// added there.
PageFiller CheckPageFiller(std::string_view label) { return PageFor(label).Filler; }
PageTablesMaker CheckPageTablesOf(std::string_view label) { return PageFor(label).Tables; }

}  // namespace steeldes::report
