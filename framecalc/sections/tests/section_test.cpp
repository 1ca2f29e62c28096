/*
 * Checks the section calculations against a second computation from the same placed outlines: each
 * profile's polygon is integrated edge by edge, weighted by its modulus ratio and summed into a
 * Reference that the computed fields are compared with. ExpectMatchesOutlines carries this
 * comparison for several tests, and the reference has to be taken after CalcProperties, which can
 * move the profiles. Further tests cover stresses, thermal values, names and deep copies. The
 * taper tests append calculated sections to the shared table and read the interpolated one from
 * slot 0. Profile dimensions are in mm, while results such as Area and Jx are in cm units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "section_test_support.h"

namespace framecalc::sections {
namespace {

using kernel::PointF;
using testing::SectionFixture;


// --- an independent integration of the placed outlines (Green's theorem) ---

// Area integrals of one closed polygon, cm.
struct Integrals {
  double A = 0, X = 0, Y = 0, XX = 0, YY = 0, XY = 0;  // ∫1, ∫x, ∫y, ∫x², ∫y², ∫xy
};

// Each edge adds the integral over the triangle it forms with the origin, signed by the cross
// product c. For a 10 mm square with one corner at the origin, c is 0, 1, 1, 0 along the four
// edges, so A = 1 cm² and XX = 3/12 + 1/12 = 1/3 cm⁴.
Integrals Integrate(const std::vector<PointF>& mm) {
  Integrals r;
  for (std::size_t i = 0; i < mm.size(); ++i) {
    const double x0 = mm[i].x / 10, y0 = mm[i].y / 10;
    // The index wraps round, so the last point joins the first and the polygon need not repeat its
    // starting point.
    const double x1 = mm[(i + 1) % mm.size()].x / 10, y1 = mm[(i + 1) % mm.size()].y / 10;
    const double c = x0 * y1 - x1 * y0;
    r.A += c / 2;
    r.X += (x0 + x1) * c / 6;
    r.Y += (y0 + y1) * c / 6;
    r.XX += (x0 * x0 + x0 * x1 + x1 * x1) * c / 12;
    r.YY += (y0 * y0 + y0 * y1 + y1 * y1) * c / 12;
    r.XY += (x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) * c / 24;
  }
  // Outlines run either way round.
  if (r.A < 0) r = {-r.A, -r.X, -r.Y, -r.XX, -r.YY, -r.XY};
  return r;
}

// One profile as the test sees it: its placed polygon, hole or not, material.
struct Piece {
  std::vector<PointF> polygon;  // mm
  double sign = 1;
  const TMaterial* material = nullptr;
  Integrals in;
};

std::vector<Piece> Pieces(const TPrzekroj& section) {
  std::vector<Piece> pieces;
  for (const auto& p : section.Profiles) {
    TOutline o;
    p->GetOutline(o);
    // Placing changes o itself, so the points read below are already in section coordinates and
    // the integrals of different pieces can be added directly.
    p->PlaceOutline(o);
    Piece piece;
    // Points 3..N-5 as one closed path: where an outline has an inner loop
    // (the hollow "H") the two bridges between the loops cancel.
    for (int i = 3; i <= o.N - 5; ++i) piece.polygon.push_back(o[i]);
    // A hole is recognised by its negative stored area. Integrate makes the area positive
    // whichever way the outline runs, so the subtraction has to travel separately in sign.
    piece.sign = p->FPole < 0 ? -1 : 1;
    piece.material = p->FMaterial;
    piece.in = Integrate(piece.polygon);
    pieces.push_back(piece);
  }
  return pieces;
}

// The composite section from its outlines, each piece counted with E/E0.
struct Reference {
  // Areas are in cm², centroid coordinates in cm and second moments in cm⁴ about the centroid. All
  // but mass are weighted by E/E0; mass uses the real areas and densities.
  double area = 0, xc = 0, yc = 0, ix = 0, iy = 0, ixy = 0, mass = 0;
  double e0 = 0;
  std::vector<Piece> pieces;

  // Divides by e0, so e0 must be set before the first call; with the initial 0 the ratio would not
  // be finite.
  double Ratio(const Piece& p) const { return p.material->FE / e0; }

  // The principal moments are the mean of ix and iy plus or minus the radius of Mohr's circle.
  // With ix = 10, iy = 4 and ixy = 4 the mean is 7 and the radius hypot(3, 4) = 5, giving J1 = 12
  // and J2 = 2.
  double J1() const { return (ix + iy) / 2 + std::hypot((ix - iy) / 2, ixy); }
  double J2() const { return (ix + iy) / 2 - std::hypot((ix - iy) / 2, ixy); }
  // The second moment about the centroidal axis at `angle` degrees to x.
  double JAt(double angle) const {
    const double a = angle * kernel::kDegToRad;
    return ix * std::cos(a) * std::cos(a) + iy * std::sin(a) * std::sin(a) - ixy * std::sin(2 * a);
  }
  // Normal stress (kPa) of the transformed section at a point (mm) under
  // N (kN) and a moment M about x (kNm).
  double Sigma(double n, double m, PointF mm) const {
    const double x = mm.x / 10 - xc, y = mm.y / 10 - yc;
    // Unsymmetric bending; with ixy = 0 the second term reduces to M·y/ix. A positive M therefore
    // compresses points above the centroid. The factor 1e4 turns kN/cm² into kPa, and 1e6 adds the
    // 100 from kNm to kNcm.
    return n / area * 1e4 - m * 1e6 * (iy * y - ixy * x) / (ix * iy - ixy * ixy);
  }
  // Grows with the distance from the neutral axis of a moment about x, on
  // the side the section calls its top.
  double Ordinate(PointF mm) const { return iy * (mm.y / 10 - yc) - ixy * (mm.x / 10 - xc); }
};

// Sums everything about the origin of the section first and shifts to the centroid at the end,
// since the centroid is known only after all pieces are counted.
Reference Integrate(const TPrzekroj& section, const TMaterial& reference) {
  Reference r;
  r.e0 = reference.FE;
  r.pieces = Pieces(section);
  double sx = 0, sy = 0, xx = 0, yy = 0, xy = 0;
  for (const Piece& p : r.pieces) {
    // Negative for a hole, so one sum handles both cases: the hole takes away area, first moments
    // and second moments alike.
    const double w = p.sign * r.Ratio(p);
    r.area += w * p.in.A;
    sx += w * p.in.X;
    sy += w * p.in.Y;
    xx += w * p.in.XX;
    yy += w * p.in.YY;
    xy += w * p.in.XY;
    // No modulus ratio here: a stiffer material counts as more area but weighs only what its
    // density says. The factor 1e-4 turns cm² into m², so the result is mass per metre.
    r.mass += p.sign * p.in.A * p.material->FGestosc * 1e-4;
  }
  r.xc = sx / r.area;
  r.yc = sy / r.area;
  // Parallel axis theorem: the moment about the origin less area times distance squared. In ixy
  // the product of both distances takes the place of the square.
  r.ix = yy - r.area * r.yc * r.yc;
  r.iy = xx - r.area * r.xc * r.xc;
  r.ixy = xy - r.area * r.xc * r.yc;
  return r;
}

// Every vertex of the solid pieces.
std::vector<const PointF*> SolidVertices(const Reference& r, const TMaterial* only = nullptr) {
  // The pointers refer to points stored inside r.pieces, so r must outlive the result and its
  // pieces must not change meanwhile.
  std::vector<const PointF*> v;
  for (const Piece& p : r.pieces) {
    // The edge of a hole is no material fibre, so holes never supply an extreme point. With a
    // material given, only its own pieces are searched.
    if (p.sign < 0 || (only && p.material != only)) continue;
    for (const PointF& q : p.polygon) v.push_back(&q);
  }
  return v;
}

// A relative tolerance with a floor: an expected 20000 allows 0.002, while anything of magnitude
// up to 1 allows 1e-7. Without the floor an expected zero would demand an exact match.
double Rel(double expected) { return 1e-7 * std::max(1.0, std::fabs(expected)); }

// Checks every property the outlines determine.
void ExpectMatchesOutlines(TPrzekroj& section, const TMaterial& reference, bool moveToCentroid = true) {
  SCOPED_TRACE(section.Name);
  // Runs before the reference is integrated because it may shift the profiles to the centroid;
  // outlines read earlier would describe other positions. A failure here leaves this helper but
  // not the test that called it.
  ASSERT_TRUE(section.CalcProperties(true, moveToCentroid));
  const Reference r = Integrate(section, reference);

  EXPECT_NEAR(section.Area, r.area, Rel(r.area));
  EXPECT_NEAR(section.Mass, r.mass, Rel(r.mass));
  EXPECT_NEAR(section.Xc, r.xc, 1e-9);
  EXPECT_NEAR(section.Yc, r.yc, 1e-9);
  if (moveToCentroid) {
    // After the shift the stored centroid has to be exactly zero, not just within the tolerance of
    // the checks above.
    EXPECT_EQ(section.Xc, 0);
    EXPECT_EQ(section.Yc, 0);
  }
  EXPECT_NEAR(section.Jx, r.ix, Rel(r.ix));
  EXPECT_NEAR(section.Jy, r.iy, Rel(r.iy));
  // The tolerance follows Jx because the product may cancel to nearly zero out of large terms, and
  // its own size would then say nothing about the rounding. J2 borrows the tolerance of J1 below
  // for a similar reason.
  EXPECT_NEAR(section.Dxy, r.ixy, Rel(r.ix));
  EXPECT_NEAR(section.J1, r.J1(), Rel(r.J1()));
  EXPECT_NEAR(section.J2, r.J2(), Rel(r.J1()));
  EXPECT_GE(section.J1, section.J2);
  // Alfa names the axis of the larger moment.
  EXPECT_NEAR(r.JAt(section.Alfa), section.J1, Rel(r.J1()));

  // Extents of the solid pieces in principal axes.
  double xiMin = 1e300, xiMax = -1e300, etaMin = 1e300, etaMax = -1e300;
  // Xi runs along the axis of J1 and eta across it, so a vertex turns by (x, y) → (c·x + s·y, -s·x
  // + c·y) after the centroid is taken off.
  const double c = std::cos(section.Alfa * kernel::kDegToRad), s = std::sin(section.Alfa * kernel::kDegToRad);
  for (const PointF* v : SolidVertices(r)) {
    const double x = v->x / 10 - r.xc, y = v->y / 10 - r.yc;
    xiMin = std::min(xiMin, c * x + s * y);
    xiMax = std::max(xiMax, c * x + s * y);
    etaMin = std::min(etaMin, -s * x + c * y);
    etaMax = std::max(etaMax, -s * x + c * y);
  }
  EXPECT_NEAR(section.XiMin, xiMin, 1e-9);
  EXPECT_NEAR(section.XiMax, xiMax, 1e-9);
  EXPECT_NEAR(section.EtaMin, etaMin, 1e-9);
  EXPECT_NEAR(section.EtaMax, etaMax, 1e-9);
  EXPECT_NEAR(section.W1Top, section.J1 / etaMax, Rel(section.W1Top));
  // EtaMin lies below the centroid and is negative, so W1Bottom is negative too, as W2Left is with
  // XiMin. The sign is part of what is checked.
  EXPECT_NEAR(section.W1Bottom, section.J1 / etaMin, Rel(section.W1Bottom));
  EXPECT_NEAR(section.W2Left, section.J2 / xiMin, Rel(section.W2Left));
  EXPECT_NEAR(section.W2Right, section.J2 / xiMax, Rel(section.W2Right));

  // The extreme fibres are where a moment about x stresses the section most.
  const auto vertices = SolidVertices(r);
  // The bending part of Sigma is a fixed factor times Ordinate, so the extremes of one are the
  // extremes of the other. Vertices that tie, such as both ends of a horizontal edge, have the
  // same stress, and it does not matter which is picked.
  const auto [low, high] = std::minmax_element(vertices.begin(), vertices.end(), [&](const PointF* a, const PointF* b) {
    return r.Ordinate(*a) < r.Ordinate(*b);
  });
  EXPECT_GT(section.OrdTop, 0);
  EXPECT_LT(section.OrdBottom, 0);
  // With several materials the extreme stress also depends on each one's modulus ratio, which this
  // comparison leaves out; a separate test covers that case.
  if (!section.MultiMaterial) {
    double ratioTop = 0, ratioBottom = 0, sigmaTop = 0, sigmaBottom = 0;
    CalcSectionStresses(section, 0, 30, 12, ratioTop, ratioBottom, sigmaTop, sigmaBottom);
    const double top = r.Sigma(30, 12, **high), bottom = r.Sigma(30, 12, **low);
    EXPECT_NEAR(sigmaTop, top, Rel(top) * 10);
    EXPECT_NEAR(sigmaBottom, bottom, Rel(bottom) * 10);
    // FRo times 1000 brings the strength to kPa, the unit of the stresses, so the ratio has no
    // dimension. It keeps the sign of the stress.
    EXPECT_NEAR(ratioTop, top / (reference.FRo * 1000), 1e-6);
    EXPECT_NEAR(ratioBottom, bottom / (reference.FRo * 1000), 1e-6);
  }

  // Bounding box of every outline, holes too.
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  // Works on the raw polygon points, so the box stays in mm, unlike the extents above, which are
  // in cm and leave holes out.
  for (const Piece& p : r.pieces) {
    for (const PointF& q : p.polygon) {
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
  }
  EXPECT_NEAR(section.MinX, minX, 1e-9);
  EXPECT_NEAR(section.MaxX, maxX, 1e-9);
  EXPECT_NEAR(section.MinY, minY, 1e-9);
  EXPECT_NEAR(section.MaxY, maxY, 1e-9);

  // E0 ends in kPa, ready for EJ and EA.
  EXPECT_DOUBLE_EQ(section.E0, reference.FE * 1000);
}

class SectionTest : public SectionFixture {
 protected:
  std::unique_ptr<TPrzekroj> NewSection(const std::string& name) {
    auto s = std::make_unique<TPrzekroj>();
    s->Name = name;
    return s;
  }
};

TEST_F(SectionTest, CreateGivesAnEmptySectionOfMaterialTwo) {
  const TPrzekroj s;
  EXPECT_EQ(s.Kind, 0);
  EXPECT_TRUE(s.Profiles.empty());
  EXPECT_FALSE(s.HasWelds());
  EXPECT_EQ(s.Material, steel);
  EXPECT_EQ(s.Name, "");
  EXPECT_EQ(s.Area, 0);
  EXPECT_FALSE(s.MultiMaterial);
}

TEST_F(SectionTest, TwoChannelsBackToBackMatchTheirOutlines) {
  auto s = NewSection("2 U");
  const ProfileDimensions u{.h = 200, .s = 75, .g = 8.5, .t = 11.5};
  auto left = Profile('U', u, steel);
  auto right = Profile('U', u, steel, 0, 0, 0, true);
  // Backs 10 mm apart; the reference point is the channel's centroid.
  left->Fx = 5 + left->Fex;
  right->Fx = -5 - right->Fex;
  s->Profiles.push_back(std::move(left));
  s->Profiles.push_back(std::move(right));
  ExpectMatchesOutlines(*s, *steel);
  // The mirrored pair is symmetric about the y axis, so the two products cancel. The angle is
  // compared exactly: a rounding remainder in Dxy must not tilt the principal axes.
  EXPECT_NEAR(s->Dxy, 0, 1e-9);
  EXPECT_EQ(s->Alfa, 0);
}

TEST_F(SectionTest, WeldedIFromPlatesMatchesItsOutlines) {
  auto s = NewSection("I welded");
  s->Profiles.push_back(Plate(20, 250, steel, 0, 300));     // top flange
  s->Profiles.push_back(Plate(580, 10, steel, 0, 0));       // web
  s->Profiles.push_back(Plate(15, 180, steel, 0, -297.5));  // smaller bottom flange
  ExpectMatchesOutlines(*s, *steel);
  // A top flange larger than the bottom one lifts the centroid.
  const double expectedShift = (20 * 250 * 300 + 15 * 180 * -297.5) / (20.0 * 250 + 580 * 10 + 15 * 180);
  // The web sits at 0 and adds nothing to the first moment: (1500000 - 803250) / 13500 gives about
  // 51.6 mm. Moving the centroid to the origin therefore leaves the web at about -51.6.
  EXPECT_NEAR(s->Profiles[1]->Fy, -expectedShift, 1e-9);
}

TEST_F(SectionTest, BoxOfFourPlatesMatchesTheHollowProfile) {
  auto plates = NewSection("box of plates");
  // The plates fill the 400 by 300 box without overlap: flanges at 200 - 6 = 194, webs 400 - 2·12
  // = 376 high and centred at 150 - 5 = 145. An overlap would count area twice and break the match
  // with the hollow profile.
  plates->Profiles.push_back(Plate(12, 300, steel, 0, 194));
  plates->Profiles.push_back(Plate(12, 300, steel, 0, -194));
  plates->Profiles.push_back(Plate(376, 10, steel, -145, 0));
  plates->Profiles.push_back(Plate(376, 10, steel, 145, 0));
  ExpectMatchesOutlines(*plates, *steel);

  auto hollow = NewSection("hollow");
  hollow->Profiles.push_back(Profile('H', {.h = 400, .s = 300, .g = 10, .t = 12}, steel));
  ExpectMatchesOutlines(*hollow, *steel);

  EXPECT_NEAR(plates->Area, hollow->Area, 1e-9);
  EXPECT_NEAR(plates->Jx, hollow->Jx, 1e-6);
  EXPECT_NEAR(plates->Jy, hollow->Jy, 1e-6);
}

TEST_F(SectionTest, UnsymmetricSectionMatchesItsOutlines) {
  auto s = NewSection("L + plate");
  s->Profiles.push_back(Profile('L', {.h = 150, .s = 100, .g = 12, .t = 10, .vx = 8, .vy = 8}, steel, 20, 30, 0));
  s->Profiles.push_back(Plate(10, 200, steel, 80, -60));
  s->Profiles.push_back(Profile('D', {.h = 60, .s = 40}, steel, -40, 70, 30));
  ExpectMatchesOutlines(*s, *steel);
  // Makes sure the comparison above really met a product moment and a tilted neutral axis; in a
  // symmetric section errors in those terms would go unseen.
  EXPECT_GT(std::fabs(s->Dxy), 1);
  EXPECT_NE(s->NeutralAngle, 0);
}

TEST_F(SectionTest, TwoMaterialsCountByTheirModularRatio) {
  // A timber beam with a steel plate underneath, the timber as reference.
  auto s = NewSection("timber + steel");
  s->Material = timber;
  s->Profiles.push_back(Plate(240, 120, timber, 0, 0));
  s->Profiles.push_back(Plate(10, 100, steel, 0, -125));
  ExpectMatchesOutlines(*s, *timber);
  EXPECT_TRUE(s->MultiMaterial);
  const double n = steel->FE / timber->FE;
  // The timber gives 288 cm² as it is, and the 10 cm² steel plate counts n times because the
  // timber is the reference.
  EXPECT_NEAR(s->Area, 240 * 120 / 100.0 + n * 10, 1e-9);
  EXPECT_NEAR(s->Mass, 24 * 12 * 420e-4 + 10 * 7850e-4, 1e-9);

  // Unweighted, the plate counts with its plain area.
  ASSERT_TRUE(s->CalcProperties(false));
  EXPECT_NEAR(s->Area, 288 + 10, 1e-9);
  // The second run starts from the modulus of the material again, so the conversion to kPa is not
  // applied twice.
  EXPECT_DOUBLE_EQ(s->E0, timber->FE * 1000);
}

TEST_F(SectionTest, TwoMaterialStressesReportTheWorstOfEach) {
  auto s = NewSection("timber + steel");
  s->Material = timber;
  s->Profiles.push_back(Plate(240, 120, timber, 0, 0));
  s->Profiles.push_back(Plate(10, 100, steel, 0, -125));
  ASSERT_TRUE(s->CalcProperties(true));
  // Taken after the calculation, so that the vertices lie where the section has moved them.
  const Reference r = Integrate(*s, *timber);
  const double N = -20, M = 15;

  // Per material: the stress at its own top and bottom vertex, times E/E0.
  struct Worst {
    double sigmaTop, sigmaBottom, ratioTop, ratioBottom;
  };
  // Picks the extreme vertices among the pieces of one material only; the extreme fibre of the
  // whole section may belong to the other.
  const auto worstOf = [&](const TMaterial* m) {
    const auto v = SolidVertices(r, m);
    const auto [low, high] = std::minmax_element(
        v.begin(), v.end(), [&](const PointF* a, const PointF* b) { return r.Ordinate(*a) < r.Ordinate(*b); });
    // Sigma gives the stress of the transformed section. Both materials share the same strain
    // there, so the real stress is larger by the modulus ratio.
    const double n = m->FE / timber->FE;
    const double top = n * r.Sigma(N, M, **high), bottom = n * r.Sigma(N, M, **low);
    return Worst{top, bottom, top / (m->FRo * 1000), bottom / (m->FRo * 1000)};
  };
  const Worst wood = worstOf(timber);
  const Worst plate = worstOf(steel);

  double rt, rb, st, sb;
  // The second argument selects a material by number: 5 is the timber and 2 the steel. The four
  // results are not initialised, so the call has to write each of them.
  CalcSectionStresses(*s, 5, N, M, rt, rb, st, sb);
  EXPECT_NEAR(st, wood.sigmaTop, 1e-6);
  EXPECT_NEAR(sb, wood.sigmaBottom, 1e-6);
  EXPECT_NEAR(rt, wood.ratioTop, 1e-9);
  EXPECT_NEAR(rb, wood.ratioBottom, 1e-9);

  CalcSectionStresses(*s, 2, N, M, rt, rb, st, sb);
  EXPECT_NEAR(st, plate.sigmaTop, 1e-6);
  EXPECT_NEAR(sb, plate.sigmaBottom, 1e-6);
  EXPECT_NEAR(rt, plate.ratioTop, 1e-9);

  // Number 0: the larger magnitude of the two, stress and ratio each.
  const auto bigger = [](double a, double b) { return std::fabs(b) > std::fabs(a) ? b : a; };
  CalcSectionStresses(*s, 0, N, M, rt, rb, st, sb);
  EXPECT_NEAR(st, bigger(wood.sigmaTop, plate.sigmaTop), 1e-6);
  // Stress and ratio are chosen separately, so the two values reported for one side may come from
  // different materials. The larger magnitude wins but keeps its sign.
  EXPECT_NEAR(sb, bigger(wood.sigmaBottom, plate.sigmaBottom), 1e-6);
  EXPECT_NEAR(rt, bigger(wood.ratioTop, plate.ratioTop), 1e-9);
  EXPECT_NEAR(rb, bigger(wood.ratioBottom, plate.ratioBottom), 1e-9);
  // The steel plate is stressed more, the timber nearer its strength.
  EXPECT_NEAR(sb, plate.sigmaBottom, 1e-6);
  EXPECT_NEAR(rt, wood.ratioTop, 1e-9);

  // A material the section does not hold gives nothing.
  CalcSectionStresses(*s, 7, N, M, rt, rb, st, sb);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(sb, 0);
  EXPECT_EQ(rt, 0);
  EXPECT_EQ(rb, 0);
}

TEST_F(SectionTest, ThermalValuesFollowTheMaterials) {
  auto s = NewSection("timber + steel");
  s->Material = timber;
  s->Profiles.push_back(Plate(240, 120, timber, 0, 0));
  s->Profiles.push_back(Plate(10, 100, steel, 0, -125));
  ASSERT_TRUE(s->CalcProperties(true));
  const Reference r = Integrate(*s, *timber);
  // The three sums weight the thermal coefficient with stiffness: over area, over area times
  // distance from the centroid, and over the second moment.
  double sum = 0, first = 0, second = 0;
  for (const Piece& p : r.pieces) {
    // There is no sign factor because this section has no holes; a piece with a negative sign
    // would have to be subtracted.
    const double w = r.Ratio(p) * p.material->FAlfaT;
    const double dy = p.in.Y / p.in.A - r.yc;
    sum += w * p.in.A;
    first += w * p.in.A * dy;
    second += w * (p.in.YY - 2 * r.yc * p.in.Y + r.yc * r.yc * p.in.A);  // ∫(y - yc)²
  }
  EXPECT_NEAR(s->AlfaT, sum / r.area, 1e-15);
  // The first moment over the area is a length in cm, and 0.01 makes it metres. The curvature
  // below has 1/cm and needs 100 to become 1/m.
  EXPECT_NEAR(s->AlfaTOffset, first / r.area * 0.01, 1e-15);
  EXPECT_NEAR(s->AlfaTCurvature, first / r.ix * 100, 1e-15);
  EXPECT_NEAR(s->AlfaTBending, second / r.ix, 1e-15);
  // A mean weighted with positive stiffnesses lies strictly between the two coefficients.
  EXPECT_GT(s->AlfaT, timber->FAlfaT);
  EXPECT_LT(s->AlfaT, steel->FAlfaT);
}

TEST_F(SectionTest, HoleReducesAreaAndMomentsButNotTheFibres) {
  auto solid = NewSection("plate");
  solid->Profiles.push_back(Plate(200, 100, steel));
  ASSERT_TRUE(solid->CalcProperties(true));

  // A hole reaching 10 mm above the plate's top edge.
  auto holed = NewSection("plate with hole");
  holed->Profiles.push_back(Plate(200, 100, steel));
  holed->Profiles.push_back(Hole(40, 40, steel, 0, 90));
  ExpectMatchesOutlines(*holed, *steel);
  // The whole 4 by 4 cm hole is deducted, including the strip that sticks out above the plate.
  EXPECT_NEAR(holed->Area, 200 - 16, 1e-9);
  EXPECT_LT(holed->Jy, solid->Jy);
  EXPECT_LT(holed->Mass, solid->Mass);
  // The centroid went down: the plate's top edge is now further up, and the
  // hole sticking out above it widens the box but not the fibres.
  const double plateTop = holed->Profiles[0]->Fy + 100;
  // The centroid moves to -16·9/184 = -0.78 cm, so centring lifts the plate by about 7.8 mm: its
  // top edge stands near 107.8 mm, and the top of the hole, with it MaxY, near 117.8 mm.
  EXPECT_GT(plateTop, 100);
  EXPECT_NEAR(holed->MaxY, plateTop + 10, 1e-9);
  EXPECT_NEAR(holed->EtaMax, plateTop / 10, 1e-9);
  EXPECT_NEAR(holed->OrdTop, plateTop / 10, 1e-9);
}

TEST_F(SectionTest, CentroidShiftMovesProfilesAndWeldsOnlyWhenAsked) {
  // Each call builds a new section, because the calculation may move profiles and welds in place
  // and a used section would no longer start from the same offsets.
  const auto build = [&] {
    auto s = NewSection("offset");
    s->Profiles.push_back(Plate(100, 100, steel, 300, 200));
    s->Profiles.push_back(Plate(100, 100, steel, 400, 200));
    s->Welds.push_back(std::make_unique<TSpaw>(350, 250));
    return s;
  };
  auto kept = build();
  ExpectMatchesOutlines(*kept, *steel, false);
  // Two equal plates at 300 and 400 mm have their centroid at 350 mm, reported as 35 cm. The
  // stored positions, still in mm, must be exactly unchanged.
  EXPECT_NEAR(kept->Xc, 35, 1e-12);
  EXPECT_NEAR(kept->Yc, 20, 1e-12);
  EXPECT_EQ(kept->Profiles[0]->Fx, 300);
  EXPECT_EQ(kept->Welds[0]->X, 350);

  auto moved = build();
  ExpectMatchesOutlines(*moved, *steel);
  EXPECT_NEAR(moved->Profiles[0]->Fx, -50, 1e-12);
  EXPECT_NEAR(moved->Profiles[1]->Fy, 0, 1e-12);
  // Welds shift by the same 350 and 200 mm as the profiles, so the one at (350, 250) ends at (0,
  // 50).
  EXPECT_NEAR(moved->Welds[0]->X, 0, 1e-12);
  EXPECT_NEAR(moved->Welds[0]->Y, 50, 1e-12);
  // Moments, extents and ordinates are measured from the centroid, so they come out the same
  // whether or not the section was moved.
  EXPECT_NEAR(moved->Jx, kept->Jx, 1e-9);
  EXPECT_NEAR(moved->XiMax, kept->XiMax, 1e-9);
  EXPECT_NEAR(moved->OrdTop, kept->OrdTop, 1e-9);
}

// --- principal axes of single profiles ---

struct AxisCase {
  // One profile with the results expected of it. The name also becomes the suffix of the test
  // name, where GoogleTest accepts letters and digits but no blanks. neutralAngle is counted from
  // the axis of J1, not from x.
  const char* name;
  char letter;
  ProfileDimensions dims;
  double fi;
  bool mirrored;
  double alfa;
  double neutralAngle;
};

// Marks a neutral angle without an expected value. NaN compares unequal even to itself, so it has
// to be recognised with isnan.
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

class PrincipalAxes : public SectionFixture, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(PrincipalAxes, AngleMomentsAndFibres) {
  const AxisCase& c = GetParam();
  TPrzekroj s;
  s.Profiles.push_back(Profile(c.letter, c.dims, steel, 0, 0, c.fi, c.mirrored));
  const TProfil& p = *s.Profiles.front();
  // Read before the calculation, so that the expected values do not depend on anything it might do
  // to the profile.
  const double ownJx = p.FJx, ownJy = p.FJy;
  ASSERT_TRUE(s.CalcProperties(true));
  EXPECT_NEAR(s.Alfa, c.alfa, 1e-9);
  if (!std::isnan(c.neutralAngle)) {
    EXPECT_NEAR(s.NeutralAngle, c.neutralAngle, 1e-9);
  }
  // A moment about x leaves the line y·Jy = x·Dxy unstressed.
  const double theta = (s.Alfa + s.NeutralAngle) * kernel::kDegToRad;
  // Adding both angles gives the direction of the neutral axis to x. Its cosine and sine are put
  // into the line equation as x and y, and the tolerance grows with J1 because the terms are
  // moments.
  EXPECT_NEAR(std::sin(theta) * s.Jy - std::cos(theta) * s.Dxy, 0, 1e-9 * s.J1);
  if (c.letter == 'I') {
    // J1 is the profile's own strong axis whichever way it is turned;
    // JBend the moment about the section's x axis.
    const bool upright = c.fi == 0;
    EXPECT_NEAR(s.Jx, upright ? ownJx : ownJy, 1e-9);
    EXPECT_NEAR(s.Jy, upright ? ownJy : ownJx, 1e-9);
    EXPECT_NEAR(s.Dxy, 0, 1e-9);
    EXPECT_NEAR(s.J1, ownJx, 1e-9);
    EXPECT_NEAR(s.JBend, upright ? ownJx : ownJy, 1e-9);
    // The fibres lie h/2 off the neutral axis, across it.
    const double half = c.dims.h / 20;
    // Half the extent across the neutral axis, in cm: 200 / 20 = 10 upright, but 100 / 20 = 5 once
    // turned, where the flange width takes the place of the height.
    const double across = upright ? c.dims.h / 20 : c.dims.s / 20;
    EXPECT_NEAR(s.OrdTop, across, 1e-9);
    EXPECT_NEAR(s.OrdBottom, -across, 1e-9);
    if (upright) {
      EXPECT_NEAR(s.FibreTop.x, 0, 1e-9);
      EXPECT_NEAR(s.FibreTop.y, half, 1e-9);
      EXPECT_NEAR(s.FibreBottom.y, -half, 1e-9);
    } else {
      // Turned by the neutral angle of -90: (0, η) becomes (η, 0).
      EXPECT_NEAR(s.FibreTop.x, across, 1e-9);
      EXPECT_NEAR(s.FibreTop.y, 0, 1e-9);
      EXPECT_NEAR(s.FibreBottom.x, -across, 1e-9);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    SectionTest, PrincipalAxes,
    ::testing::Values(AxisCase{"IAt0", 'I', {.h = 200, .s = 100, .g = 5.6, .t = 8.5}, 0, false, 0, 0},
                      AxisCase{"IAt90", 'I', {.h = 200, .s = 100, .g = 5.6, .t = 8.5}, 90, false, 90, -90},
                      AxisCase{"Tube", 'R', {.h = 114.3, .g = 6.3}, 0, false, 0, 0},
                      // Equal legs: Jx = Jy, the product decides the sign of ±45.
                      AxisCase{"EqualAngle", 'L', {.h = 100, .s = 100, .g = 10, .t = 10}, 0, false, 45, kAny},
                      AxisCase{"MirroredEqualAngle", 'L', {.h = 100, .s = 100, .g = 10, .t = 10}, 0, true, -45, kAny}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectionTest, CatalogueMarkerBendsWithTheReducedMoment) {
  TPrzekroj s;
  s.Profiles.push_back(Profile('I', {.h = 200, .s = 100, .g = 5.6, .t = 8.5}, steel, 0, 0, 30));
  TProfil& p = *s.Profiles.front();
  ASSERT_TRUE(s.CalcProperties(true));
  const double sa = std::sin(s.Alfa * kernel::kDegToRad), ca = std::cos(s.Alfa * kernel::kDegToRad);
  EXPECT_NEAR(s.JBend, s.J1 * s.J2 / (s.J1 * sa * sa + s.J2 * ca * ca), 1e-9);
  // Both forms agree because J1·J2 equals Jx·Jy - Dxy², and the denominator above is Jy written in
  // principal moments.
  EXPECT_NEAR(s.JBend, s.Jx - s.Dxy * s.Dxy / s.Jy, 1e-6);  // the moment of a bar free to deflect sideways

  p.Fa = 1;
  p.FKat122 = 0.5 * p.FJx;
  ASSERT_TRUE(s.CalcProperties(true));
  // With Fa set, a reduced moment takes the place of J1 in the same formula while J2 stays.
  // FKat122 is half of FJx here, so jc is (2 + 0.5) / 3, about 0.83 of FJx.
  const double jc = (2 * p.FJx + p.FKat122) / 3;
  EXPECT_NEAR(s.JBend, jc * s.J2 / (jc * sa * sa + s.J2 * ca * ca), 1e-9);

  // Only a single profile carries the marker into the section.
  s.Profiles.push_back(Plate(10, 10, steel, 500, 0));
  ASSERT_TRUE(s.CalcProperties(true));
  // The added plate changes the principal axes, so the sine and cosine have to be taken again. J1
  // is back in the formula although the first profile still has Fa set.
  const double sa2 = std::sin(s.Alfa * kernel::kDegToRad), ca2 = std::cos(s.Alfa * kernel::kDegToRad);
  EXPECT_NEAR(s.JBend, s.J1 * s.J2 / (s.J1 * sa2 * sa2 + s.J2 * ca2 * ca2), 1e-9);
}

TEST_F(SectionTest, NoPositiveAreaOrMomentFails) {
  TPrzekroj empty;
  EXPECT_FALSE(empty.CalcProperties(true));

  TPrzekroj onlyHole;
  // A hole alone gives a negative area, which has to fail just like the zero area of the empty
  // section.
  onlyHole.Profiles.push_back(Hole(50, 50, steel));
  EXPECT_FALSE(onlyHole.CalcProperties(true));

  // A point area has no second moment.
  TPrzekroj point;
  auto p = Plate(10, 10, steel);
  // Overwrites the stored moments and leaves the area, so the calculation passes the area
  // condition and fails on the moment.
  p->FJx = p->FJy = 0;
  point.Profiles.push_back(std::move(p));
  EXPECT_FALSE(point.CalcProperties(true));
  // A caller must look at the result before using E0, since the conversion to kPa has not happened
  // on this path.
  EXPECT_DOUBLE_EQ(point.E0, steel->FE);  // left in MPa
}

TEST_F(SectionTest, MaterialFollowsTheProfilesWhenNoneUsesIt) {
  TPrzekroj s;
  ASSERT_EQ(s.Material, steel);
  s.Profiles.push_back(Plate(200, 100, timber));
  s.Profiles.push_back(Plate(100, 100, concrete, 0, 150));
  ASSERT_TRUE(s.CalcProperties(true));
  EXPECT_EQ(s.Material, timber);
  EXPECT_TRUE(s.MultiMaterial);
  EXPECT_DOUBLE_EQ(s.E0, timber->FE * 1000);

  TPrzekroj single;
  single.Profiles.push_back(Plate(200, 100, timber));
  ASSERT_TRUE(single.CalcProperties(true));
  EXPECT_FALSE(single.MultiMaterial);
  // Homogeneous: stresses against the profiles' material, nothing for another.
  double rt, rb, st, sb;
  // The section holds timber only, so asking for the steel by its number yields zero and not the
  // timber's stress.
  CalcSectionStresses(single, 2, 0, 10, rt, rb, st, sb);
  EXPECT_EQ(st, 0);
  CalcSectionStresses(single, 5, 0, 10, rt, rb, st, sb);
  // The plate is 20 cm high and 10 cm wide: Jx = 10·20³/12 = 6666.7 cm⁴, and the top fibre 10 cm
  // up gets -1e8 / 6666.7 = -15000 kPa.
  EXPECT_NEAR(st, -10 * 1e6 * 10 / single.Jx, 1e-6);  // top compressed
  EXPECT_NEAR(rt, st / (timber->FRo * 1000), 1e-12);
}

TEST_F(SectionTest, StressesOfAnEmptySectionAreZero) {
  TPrzekroj s;
  // The results start at 1, so the zeros below prove that the call wrote them and did not simply
  // return early.
  double rt = 1, rb = 1, st = 1, sb = 1;
  CalcSectionStresses(s, 0, 10, 10, rt, rb, st, sb);
  EXPECT_EQ(rt, 0);
  EXPECT_EQ(rb, 0);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(sb, 0);
}

TEST_F(SectionTest, CopyIsDeep) {
  TPrzekroj a;
  a.Name = "A";
  a.Kind = 3;
  a.Profiles.push_back(Profile('U', {.h = 200, .s = 75, .g = 8.5, .t = 11.5}, steel, 10, 0));
  a.Welds.push_back(std::make_unique<TSpaw>(1, 2));
  a.ChainX = {1, 2};
  ASSERT_TRUE(a.CalcProperties(true));

  TPrzekroj b(a);
  EXPECT_EQ(b.Name, "A");
  EXPECT_EQ(b.Kind, 3);
  EXPECT_EQ(b.Jx, a.Jx);
  EXPECT_EQ(b.FibreTop, a.FibreTop);
  EXPECT_EQ(b.ChainX, a.ChainX);
  EXPECT_EQ(b.Material, a.Material);
  ASSERT_EQ(b.Profiles.size(), 1u);
  ASSERT_NE(b.Profiles[0].get(), a.Profiles[0].get());
  // The copy has to keep the derived type; a profile copied as its base class would lose the
  // behaviour of its shape.
  EXPECT_NE(dynamic_cast<TProfilU*>(b.Profiles[0].get()), nullptr);
  ASSERT_EQ(b.Welds.size(), 1u);
  EXPECT_NE(b.Welds[0].get(), a.Welds[0].get());
  // Remembered after the calculation, which has already moved the weld from its initial 1 along
  // with the centroid.
  const double weldX = a.Welds[0]->X;
  b.Profiles[0]->Fh = 1;
  b.Welds[0]->X = 99;
  EXPECT_EQ(a.Profiles[0]->Fh, 200);
  EXPECT_EQ(a.Welds[0]->X, weldX);

  auto c = a.Clone();
  EXPECT_EQ(c->Profiles[0]->Fh, 200);
  TPrzekroj d;
  d = *c;
  EXPECT_EQ(d.Welds[0]->Y, a.Welds[0]->Y);
  // An assignment that cleared its own lists before copying would lose the profiles here.
  d = d;  // self-assignment keeps everything
  EXPECT_EQ(d.Profiles.size(), 1u);
}

// --- names ---

TEST_F(SectionTest, ShortNameOfAlikeProfiles) {
  TPrzekroj three;
  for (int i = 0; i < 3; ++i) {
    auto p = Profile('I', {.h = 200, .s = 100, .g = 5.6, .t = 8.5}, steel, i * 200.0);
    // The star in front and the blank behind are dropped from the short name. The number of
    // profiles and the shape letter come first; a single profile gets no number.
    p->FNazwa = "*IPE 200 ";
    three.Profiles.push_back(std::move(p));
  }
  EXPECT_EQ(SectionShortName(three), "3 I IPE 200");

  TPrzekroj one;
  one.Profiles.push_back(Profile('U', {.h = 200, .s = 75, .g = 8.5, .t = 11.5}, steel));
  one.Profiles[0]->FNazwa = "UPN 200";
  EXPECT_EQ(SectionShortName(one), "U UPN 200");

  TPrzekroj mixed;
  mixed.Profiles.push_back(Profile('I', {.h = 200, .s = 100, .g = 5.6, .t = 8.5}, steel));
  mixed.Profiles.push_back(Profile('U', {.h = 200, .s = 75, .g = 8.5, .t = 11.5}, steel));
  EXPECT_EQ(SectionShortName(mixed), "");
  EXPECT_EQ(SectionShortName(TPrzekroj()), "");

  // Same letter, another name: not alike. A long name is cut at 20 characters.
  TPrzekroj named;
  // The limit covers the whole result and counts characters, not bytes: "2 B " takes 4, which
  // leaves 16 for the name, so "78" falls off. The nine accented letters take two bytes each in
  // UTF-8, so a cut by bytes would come earlier.
  for (const char* name : {"*ąęśćżźńół 12345678", "*ąęśćżźńół 12345678"}) {
    auto p = Plate(10, 10, steel);
    p->FNazwa = name;
    named.Profiles.push_back(std::move(p));
  }
  EXPECT_EQ(SectionShortName(named), "2 B ąęśćżźńół 123456");
  named.Profiles[1]->FNazwa = "*other";
  EXPECT_EQ(SectionShortName(named), "");
  // A name of blanks and a star only.
  TPrzekroj star;
  star.Profiles.push_back(Plate(10, 10, steel));
  star.Profiles[0]->FNazwa = "  ";
  // The letter and its separating blank remain even when nothing is left of the name.
  EXPECT_EQ(SectionShortName(star), "B ");
}

// --- sections of the table: compatibility and tapered bars ---

class TaperTest : public SectionFixture {
 protected:
  // The properties are calculated before the section enters the table, because tests compare the
  // interpolated section with the stored results. Returns the section's number, or 0 if the table
  // is full.
  int Add(std::unique_ptr<TPrzekroj> s) {
    s->CalcProperties(true);
    return SectionTable().Append(std::move(s));
  }
  int Single(char letter, const ProfileDimensions& d, double fi = 0, std::uint8_t kind = 0) {
    auto s = std::make_unique<TPrzekroj>();
    s->Kind = kind;
    s->Profiles.push_back(Profile(letter, d, steel, 0, 0, fi));
    return Add(std::move(s));
  }
};

TEST_F(TaperTest, CompatibilityOfFreeSections) {
  const int i200 = Single('I', {.h = 200, .s = 100, .g = 5.6, .t = 8.5});
  const int i400 = Single('I', {.h = 400, .s = 180, .g = 8.6, .t = 13.5});
  // The same dimensions as i400, so that the rotation alone makes this one incompatible with i200.
  const int iTurned = Single('I', {.h = 400, .s = 180, .g = 8.6, .t = 13.5}, 90);
  const int l1 = Single('L', {.h = 100, .s = 100, .g = 10, .t = 10});
  const int l2 = Single('L', {.h = 100, .s = 100, .g = 10, .t = 10});
  const int i30 = Single('I', {.h = 200, .s = 100, .g = 5.6, .t = 8.5}, 30);
  const int i30deeper = Single('I', {.h = 300, .s = 100, .g = 5.6, .t = 8.5}, 30);
  const int u = Single('U', {.h = 200, .s = 75, .g = 8.5, .t = 11.5});

  EXPECT_TRUE(SectionsCompatible(i200, i400));
  EXPECT_TRUE(SectionsCompatible(i400, i200));
  EXPECT_TRUE(SectionsCompatible(l1, l1));   // the same number always
  EXPECT_FALSE(SectionsCompatible(l1, l2));  // L is not a shape a bar tapers in
  EXPECT_FALSE(SectionsCompatible(i200, iTurned));
  EXPECT_FALSE(SectionsCompatible(i30, i30deeper));  // only right angles
  EXPECT_FALSE(SectionsCompatible(i200, u));
  EXPECT_FALSE(SectionsCompatible(0, i200));
  EXPECT_FALSE(SectionsCompatible(i200, SectionCount() + 1));

  // Two profiles in a free section never taper.
  auto two = std::make_unique<TPrzekroj>();
  two->Profiles.push_back(Profile('I', {.h = 200, .s = 100, .g = 5.6, .t = 8.5}, steel));
  two->Profiles.push_back(Plate(10, 100, steel, 0, 105));
  const int pair = Add(std::move(two));
  EXPECT_FALSE(SectionsCompatible(i200, pair));
  EXPECT_FALSE(SectionsCompatible(pair, i200));

  // Another material.
  auto timberI = std::make_unique<TPrzekroj>();
  timberI->Material = timber;
  timberI->Profiles.push_back(Profile('I', {.h = 300, .s = 100, .g = 5.6, .t = 8.5}, timber));
  EXPECT_FALSE(SectionsCompatible(i200, Add(std::move(timberI))));
}

TEST_F(TaperTest, CompatibilityNeedsEqualProfileListsInBuiltLayouts) {
  // Builds a section of equal-named profiles 100 mm apart, so a test can vary one property at a
  // time: the number of profiles, a letter, a height or, later, a name.
  const auto layout = [&](std::uint8_t kind, std::vector<std::pair<char, double>> parts, TMaterial* m) {
    auto s = std::make_unique<TPrzekroj>();
    s->Kind = kind;
    s->Material = m;
    double x = 0;
    for (auto [letter, h] : parts) {
      auto p = letter == 'B' ? Plate(h, 50, m, x) : Profile(letter, {.h = h, .s = 75, .g = 8.5, .t = 11.5}, m, x);
      p->FNazwa = "same";
      s->Profiles.push_back(std::move(p));
      x += 100;
    }
    return Add(std::move(s));
  };
  // Steel layouts: same first name; the lists must match throughout.
  const int steelTwo = layout(2, {{'U', 200}, {'U', 200}}, steel);
  const int steelTwoDeeper = layout(2, {{'U', 300}, {'U', 300}}, steel);
  const int steelThree = layout(2, {{'U', 300}, {'U', 300}, {'U', 300}}, steel);
  const int steelOtherShape = layout(2, {{'U', 300}, {'B', 300}}, steel);
  EXPECT_TRUE(SectionsCompatible(steelTwo, steelTwoDeeper));
  EXPECT_FALSE(SectionsCompatible(steelTwo, steelThree));
  // Asked in both orders, because the shorter list may come first or second and a loop over the
  // wrong length would miss the extra profile.
  EXPECT_FALSE(SectionsCompatible(steelThree, steelTwo));
  EXPECT_FALSE(SectionsCompatible(steelTwo, steelOtherShape));
  // Changes the name in the stored section itself. The pair was compatible a moment ago, so the
  // name is the sole reason for the refusal.
  SectionTable().At(steelTwoDeeper).Profiles[0]->FNazwa = "other";
  EXPECT_FALSE(SectionsCompatible(steelTwo, steelTwoDeeper));

  // Timber layouts: the same material at every index, and as many profiles.
  const int timberTwo = layout(16, {{'B', 200}, {'B', 200}}, timber);
  const int timberTwoDeeper = layout(16, {{'B', 300}, {'B', 300}}, timber);
  const int timberOne = layout(16, {{'B', 300}}, timber);
  EXPECT_TRUE(SectionsCompatible(timberTwo, timberTwoDeeper));
  EXPECT_FALSE(SectionsCompatible(timberTwo, timberOne));
  EXPECT_FALSE(SectionsCompatible(timberOne, timberTwo));
}

TEST_F(TaperTest, InterpolationRunsBetweenTheEnds) {
  const int a = Single('I', {.h = 200, .s = 100, .g = 6, .t = 8});
  const int b = Single('I', {.h = 400, .s = 180, .g = 10, .t = 14});
  SectionTable().At(a).Name = "A";

  InterpolateSection(a, b, 0.5);
  // Slot 0 belongs to the table and is filled anew by each interpolation, so what is checked
  // through z has to be checked before the next call.
  const TPrzekroj* z = SectionTable().Scratch();
  ASSERT_NE(z, nullptr);
  ASSERT_EQ(z->Profiles.size(), 1u);
  const TProfil& p = *z->Profiles[0];
  EXPECT_NE(dynamic_cast<const TProfilI*>(&p), nullptr);
  // Each dimension runs linearly from A to B: at 0.5 the height is 200 + 0.5·200 = 300 and the
  // width 100 + 0.5·80 = 140.
  EXPECT_DOUBLE_EQ(p.Fh, 300);
  EXPECT_DOUBLE_EQ(p.Fs, 140);
  EXPECT_DOUBLE_EQ(p.Fg, 8);
  EXPECT_DOUBLE_EQ(p.Ft, 11);
  EXPECT_EQ(p.FRodzaj, kUserDefined);
  // The name of A is not taken over; the interpolated section stays unnamed.
  EXPECT_EQ(z->Name, "");
  EXPECT_EQ(z->Material, steel);
  EXPECT_FALSE(z->HasWelds());
  // Recomputed from the new dimensions.
  auto direct = Profile('I', {.h = 300, .s = 140, .g = 8, .t = 11}, steel);
  EXPECT_NEAR(z->Area, direct->FPole, 1e-9);
  EXPECT_NEAR(z->Jx, direct->FJx, 1e-9);
  EXPECT_DOUBLE_EQ(z->E0, steel->FE * 1000);

  // T = 0 gives A again, T above 1 stays at B.
  InterpolateSection(a, b, 0);
  EXPECT_NEAR(SectionTable().Scratch()->Jx, SectionTable().At(a).Jx, 1e-9);
  InterpolateSection(a, b, 1.5);
  EXPECT_NEAR(SectionTable().Scratch()->Jx, SectionTable().At(b).Jx, 1e-9);
  EXPECT_DOUBLE_EQ(SectionTable().Scratch()->Profiles[0]->Fh, 400);
  // No lower bound.
  InterpolateSection(a, b, -0.5);
  // The line is simply extended below A: 200 - 0.5·200 = 100.
  EXPECT_DOUBLE_EQ(SectionTable().Scratch()->Profiles[0]->Fh, 100);
}

TEST_F(TaperTest, InterpolationMovesTheProfilesAndStarsTheirNames) {
  const auto pair = [&](double h, double gap) {
    auto s = std::make_unique<TPrzekroj>();
    s->Kind = 15;
    s->Material = timber;
    s->Profiles.push_back(Plate(h, 60, timber, -gap, 0));
    s->Profiles.push_back(Plate(h, 60, timber, gap, 0));
    for (auto& p : s->Profiles) p->FNazwa = "KVH 60x" + std::to_string(static_cast<int>(h)) + "_long_name";
    // Marks only the first profile as rolled, to show below that the kind is reset after
    // interpolation.
    s->Profiles[0]->FRodzaj = kRolled;
    return Add(std::move(s));
  };
  const int a = pair(200, 100);
  const int b = pair(300, 200);
  // The names differ between the two sections because they contain the height, so this layout must
  // not be held to equal names as the steel one is.
  ASSERT_TRUE(SectionsCompatible(a, b));
  InterpolateSection(a, b, 0.25);
  const TPrzekroj& z = *SectionTable().Scratch();
  ASSERT_EQ(z.Profiles.size(), 2u);
  EXPECT_EQ(z.Kind, 15);
  EXPECT_EQ(z.Material, timber);
  // A quarter of the way from 200 to 300. The positions follow the same rule, from 100 to 125 mm
  // either side.
  EXPECT_DOUBLE_EQ(z.Profiles[1]->Fh, 225);
  // Recentred after the move: the plates stand 125 mm either side.
  EXPECT_DOUBLE_EQ(z.Profiles[1]->Fx - z.Profiles[0]->Fx, 250);
  EXPECT_EQ(z.Profiles[0]->FRodzaj, kUserDefined);
  // A user-defined profile now, named after its new dimensions.
  EXPECT_EQ(z.Profiles[0]->FNazwa, "225x60");
}

TEST_F(TaperTest, InterpolationNeverReadsPastTheShorterSection) {
  auto three = std::make_unique<TPrzekroj>();
  three->Kind = 15;
  three->Material = timber;
  for (double x : {-100.0, 0.0, 100.0}) three->Profiles.push_back(Plate(200, 50, timber, x, 0));
  const int a = Add(std::move(three));
  auto one = std::make_unique<TPrzekroj>();
  one->Kind = 15;
  one->Material = timber;
  one->Profiles.push_back(Plate(400, 50, timber));
  const int b = Add(std::move(one));

  EXPECT_FALSE(SectionsCompatible(a, b));
  // Called anyway: the profiles without a counterpart stay as in A.
  InterpolateSection(a, b, 0.5);
  const TPrzekroj& z = *SectionTable().Scratch();
  ASSERT_EQ(z.Profiles.size(), 3u);
  // Only the first profile has a partner and runs to 200 + 0.5·200 = 300. The loop must stop at
  // the shorter list while the number of profiles still comes from A.
  EXPECT_DOUBLE_EQ(z.Profiles[0]->Fh, 300);
  EXPECT_DOUBLE_EQ(z.Profiles[1]->Fh, 200);
  EXPECT_DOUBLE_EQ(z.Profiles[2]->Fh, 200);

  // Slot 0 is rebuilt, not added to; an invalid A leaves it alone.
  InterpolateSection(b, b, 0.5);
  EXPECT_EQ(SectionTable().Scratch()->Profiles.size(), 1u);
  InterpolateSection(SectionCount() + 1, b, 0.5);
  EXPECT_EQ(SectionTable().Scratch()->Profiles.size(), 1u);
  // Slot 0 lies outside the count, so interpolating uses up no section number.
  EXPECT_EQ(SectionCount(), 2);
}

TEST_F(TaperTest, ColdFormedProfilesTakeTheThinWalledValues) {
  const ProfileDimensions small{.h = 150, .s = 50, .g = 2, .t = 2, .r = 3};
  const ProfileDimensions large{.h = 250, .s = 70, .g = 3, .t = 3, .r = 4};
  const ProfileDimensions middle{.h = 200, .s = 60, .g = 2.5, .t = 2.5, .r = 3.5};
  // Called twice in one argument list below, where C++ does not fix the order, so either section
  // may get the lower number. This does no harm: each call returns the number of its own section.
  const auto single = [&](const ProfileDimensions& d, TMaterial* m) {
    auto s = std::make_unique<TPrzekroj>();
    s->Material = m;
    auto p = BuildProfile('U', kColdFormed, d);
    p->FMaterial = m;
    p->Fx = 40;  // reset before the calculation, then interpolated from 0
    s->Profiles.push_back(std::move(p));
    return Add(std::move(s));
  };

  // Steel: the calculation on the interpolated profile gives its values.
  InterpolateSection(single(small, steel), single(large, steel), 0.5);
  const TPrzekroj& z = *SectionTable().Scratch();
  // An error would mean that the profile kept the values of its own formula and the comparison
  // below had nothing to check.
  ASSERT_EQ(z.ThinWalledError, 0);
  const TProfil& p = *z.Profiles[0];
  EXPECT_EQ(p.FRodzaj, kColdFormed);
  EXPECT_DOUBLE_EQ(p.Fh, 200);
  EXPECT_DOUBLE_EQ(p.Fr, 3.5);

  // Runs the thin-walled calculation directly on a profile built with the halfway dimensions,
  // giving expected values that do not pass through the interpolation.
  TPrzekroj alone;
  alone.Profiles.push_back(BuildProfile('U', kColdFormed, middle));
  alone.Profiles[0]->FMaterial = steel;
  alone.Profiles[0]->Fex = alone.Profiles[0]->Fey = 0;  // the back of the web on the origin
  std::int16_t error = -1;
  error = CalcThinWalledProps(alone, true);
  ASSERT_EQ(error, 0);
  EXPECT_NEAR(p.FPole, alone.Area, 1e-9);
  // The section gives its centroid in cm and the profile keeps the offset in mm, hence the factor
  // 10.
  EXPECT_NEAR(p.Fex, 10 * alone.Xc, 1e-9);
  // The sum of two moments about perpendicular axes does not change when the axes turn, so it can
  // be compared although one side uses the profile's own axes and the other the principal ones.
  EXPECT_NEAR(p.FJx + p.FJy, alone.J1 + alone.J2, 1e-9);
  EXPECT_NEAR(z.Area, alone.Area, 1e-9);
  EXPECT_NEAR(z.J1, alone.J1, 1e-6);

  // Timber has no thin-walled model: the profile computes itself.
  InterpolateSection(single(small, timber), single(large, timber), 0.5);
  const TPrzekroj& w = *SectionTable().Scratch();
  // The error is expected here, and the profile still has to end up with usable values, those that
  // BuildProfile gives for the halfway dimensions.
  EXPECT_NE(w.ThinWalledError, 0);
  const auto own = BuildProfile('U', kColdFormed, middle);
  EXPECT_NEAR(w.Profiles[0]->FPole, own->FPole, 1e-12);
  EXPECT_NEAR(w.Profiles[0]->FJx, own->FJx, 1e-12);
}

}  // namespace
}  // namespace framecalc::sections
