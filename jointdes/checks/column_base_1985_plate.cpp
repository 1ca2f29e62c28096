// The base plate's thickness of the 1985 column base: the light-base rule
// of a single rolled I column, or the plate fields that the column's walls,
// the ribs and the trapezoid plates cut, rated for the anchors and for the
// concrete's pressure.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "designkernel/property_functions.h"
#include "designkernel/section_walls.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/column_base_1985.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;
using framecalc::kernel::FloatSign;

namespace {

// A bit is set for each edge that a wall holds; top is the larger y, right the larger x.
constexpr std::uint8_t kTop = 1, kRight = 2, kBottom = 4, kLeft = 8;
constexpr double kNoAnchorField = 1e20;

int SupportCount(std::uint8_t edges) {
  return ((edges & kTop) != 0) + ((edges & kRight) != 0) + ((edges & kBottom) != 0) + ((edges & kLeft) != 0);
}

double X0(const BearingStrip& f) { return f.X - f.Dx / 2; }
double X1(const BearingStrip& f) { return f.X + f.Dx / 2; }
double Y0(const BearingStrip& f) { return f.Y - f.Dy / 2; }
double Y1(const BearingStrip& f) { return f.Y + f.Dy / 2; }

BearingStrip Field(double x0, double x1, double y0, double y1, std::uint8_t edges) {
  return {(x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0, edges};
}

std::uint8_t Clear(std::uint8_t edges, std::uint8_t bits) { return static_cast<std::uint8_t>(edges & ~bits); }

// One field against a wall along y at x = w from yB to yT (vertical), or
// with x and y exchanged; the parts beside the wall are appended.
void SplitByVerticalWall(std::vector<BearingStrip>& fields, std::size_t i, double w, double yB, double yT,
                         double tw) {
  // A copy, because push_back may move the vector's storage and the later parts still need the old
  // edges.
  BearingStrip f = fields[i];
  const double x0 = X0(f), x1 = X1(f), y0 = Y0(f), y1 = Y1(f);
  // The tolerance is the wall's thickness or 5 % of the field, whichever is larger, so that no
  // sliver is cut off at an edge: 200 by 300 with a wall of 8 gets 10 and 15.
  const double a = std::max(tw, 0.05 * f.Dx), bt = std::max(tw, 0.05 * f.Dy);
  if (!(x0 - a < w && w < x1 + a)) return;
  const bool atX0 = std::fabs(w - x0) <= a, atX1 = std::fabs(w - x1) <= a;
  // The wall passes the full height. At an edge it only marks that edge as held; further in it
  // cuts the field in two, and both parts are held along the cut.
  if (y1 - bt < yT && y0 + bt > yB) {
    if (atX0) {
      fields[i].Edges |= kLeft;
    } else if (atX1) {
      fields[i].Edges |= kRight;
    } else {
      fields.push_back(Field(w, x1, y0, y1, static_cast<std::uint8_t>(f.Edges | kLeft)));
      fields[i] = Field(x0, w, y0, y1, static_cast<std::uint8_t>(f.Edges | kRight));
    }
    return;
  }
  // A shorter wall supports only the part beside it. Inside the field, side is 0, and the covered
  // part, which is always the appended one, is cut at w when the caller's loop reaches it.
  const std::uint8_t side = atX0 ? kLeft : (atX1 ? kRight : 0);
  // Both ends lie inside: a field from 0 to 300 and a wall from 100 to 200 leave three parts of
  // 100. The cuts at the wall's ends hold nothing, so their edge bits are cleared.
  if (y1 - bt > yT && y0 + bt < yB) {
    fields.push_back(Field(x0, x1, yT, y1, Clear(f.Edges, kBottom)));
    fields.push_back(Field(x0, x1, yB, yT, static_cast<std::uint8_t>(Clear(f.Edges, kTop | kBottom) | side)));
    fields[i] = Field(x0, x1, y0, yB, Clear(f.Edges, kTop));
  } else if (yB < y0 + bt && y0 + bt < yT) {
    fields.push_back(Field(x0, x1, y0, yT, static_cast<std::uint8_t>(Clear(f.Edges, kTop) | side)));
    fields[i] = Field(x0, x1, yT, y1, Clear(f.Edges, kBottom));
  } else if (yB < y1 - bt && y1 - bt < yT) {
    fields.push_back(Field(x0, x1, yB, y1, static_cast<std::uint8_t>(Clear(f.Edges, kBottom) | side)));
    fields[i] = Field(x0, x1, y0, yB, Clear(f.Edges, kTop));
  }
}

void SplitByHorizontalWall(std::vector<BearingStrip>& fields, std::size_t i, double w, double xL, double xR,
                           double tw) {
  BearingStrip f = fields[i];
  const double x0 = X0(f), x1 = X1(f), y0 = Y0(f), y1 = Y1(f);
  const double a = std::max(tw, 0.05 * f.Dx), bt = std::max(tw, 0.05 * f.Dy);
  if (!(y0 - bt < w && w < y1 + bt)) return;
  const bool atY0 = std::fabs(w - y0) <= bt, atY1 = std::fabs(w - y1) <= bt;
  if (x1 - a < xR && x0 + a > xL) {
    if (atY0) {
      fields[i].Edges |= kBottom;
    } else if (atY1) {
      fields[i].Edges |= kTop;
    } else {
      fields.push_back(Field(x0, x1, w, y1, static_cast<std::uint8_t>(f.Edges | kBottom)));
      fields[i] = Field(x0, x1, y0, w, static_cast<std::uint8_t>(f.Edges | kTop));
    }
    return;
  }
  const std::uint8_t side = atY0 ? kBottom : (atY1 ? kTop : 0);
  if (x1 - a > xR && x0 + a < xL) {
    fields.push_back(Field(xR, x1, y0, y1, Clear(f.Edges, kLeft)));
    fields.push_back(Field(xL, xR, y0, y1, static_cast<std::uint8_t>(Clear(f.Edges, kRight | kLeft) | side)));
    fields[i] = Field(x0, xL, y0, y1, Clear(f.Edges, kRight));
  } else if (xL < x0 + a && x0 + a < xR) {
    fields.push_back(Field(x0, xR, y0, y1, static_cast<std::uint8_t>(Clear(f.Edges, kRight) | side)));
    fields[i] = Field(xR, x1, y0, y1, Clear(f.Edges, kLeft));
  } else if (xL < x1 - a && x1 - a < xR) {
    fields.push_back(Field(xL, x1, y0, y1, static_cast<std::uint8_t>(Clear(f.Edges, kLeft) | side)));
    fields[i] = Field(x0, xL, y0, y1, Clear(f.Edges, kRight));
  }
}

// Merges P into A when they join along y (P above or below A) or along x;
// false when they do not qualify.
bool MergeInto(BearingStrip& A, const BearingStrip& P) {
  // Fields join only when the edges that run along the joining direction are held alike; otherwise
  // the merged field would claim a support that one part lacks.
  const bool sameSides = (A.Edges & (kRight | kLeft)) == (P.Edges & (kRight | kLeft));
  const bool sameEnds = (A.Edges & (kTop | kBottom)) == (P.Edges & (kTop | kBottom));
  const bool alignedX = std::fabs(A.X - P.X) < 0.05 * A.Dx && std::fabs(A.Dx - P.Dx) < 0.1 * A.Dx;
  const bool alignedY = std::fabs(A.Y - P.Y) < 0.05 * A.Dy && std::fabs(A.Dy - P.Dy) < 0.1 * A.Dy;
  const double gapY = 0.3 * std::min(A.Dy, P.Dy), gapX = 0.3 * std::min(A.Dx, P.Dx);
  // One rectangle must stand for both, so width and centre are means weighted by height: 200 wide
  // and 100 high with 210 wide and 300 high gives 207.5. Only P's outer end passes on its support.
  auto alongY = [&](double y0, double y1, std::uint8_t bit) {
    const double x = (A.X * A.Dy + P.X * P.Dy) / (A.Dy + P.Dy);
    const double dx = (A.Dx * A.Dy + P.Dx * P.Dy) / (A.Dy + P.Dy);
    A = {x, (y0 + y1) / 2, dx, y1 - y0, static_cast<std::uint8_t>(A.Edges | (P.Edges & bit))};
  };
  auto alongX = [&](double x0, double x1, std::uint8_t bit) {
    const double y = (A.Y * A.Dx + P.Y * P.Dx) / (A.Dx + P.Dx);
    const double dy = (A.Dy * A.Dx + P.Dy * P.Dx) / (A.Dx + P.Dx);
    A = {(x0 + x1) / 2, y, x1 - x0, dy, static_cast<std::uint8_t>(A.Edges | (P.Edges & bit))};
  };
  // A joint held from both sides marks a wall between the two fields and keeps them apart; a gap
  // under 30 % of the smaller height is bridged.
  if (!((A.Edges & kTop) != 0 && (P.Edges & kBottom) != 0) && sameSides && std::fabs(Y1(A) - Y0(P)) < gapY &&
      alignedX) {
    alongY(Y0(A), Y1(P), kTop);
    return true;
  }
  if (!((A.Edges & kBottom) != 0 && (P.Edges & kTop) != 0) && sameSides && std::fabs(Y0(A) - Y1(P)) < gapY &&
      alignedX) {
    alongY(Y0(P), Y1(A), kBottom);
    return true;
  }
  if (!((A.Edges & kRight) != 0 && (P.Edges & kLeft) != 0) && sameEnds && std::fabs(X1(A) - X0(P)) < gapX &&
      alignedY) {
    alongX(X0(A), X1(P), kRight);
    return true;
  }
  if (!((A.Edges & kLeft) != 0 && (P.Edges & kRight) != 0) && sameEnds && std::fabs(X0(A) - X1(P)) < gapX &&
      alignedY) {
    alongX(X0(P), X1(A), kLeft);
    return true;
  }
  return false;
}

// Linear between the points of a table.
double Between(double x, double x0, double x1, double v0, double v1) { return v0 + (x - x0) * (v1 - v0) / (x1 - x0); }

}  // namespace

// --- the coefficients ---

double PlateCoefTwoEdges(double a, double b) {
  static constexpr std::array<double, 6> kValues{0.795, 0.914, 1.008, 1.084, 1.139, 1.187};
  const double rho = std::min(a, b) / std::max(a, b);
  if (FloatSign(rho - 0.5) < 0) return 0.795;
  // Finds the tenth that holds rho: 0.75 lies between 0.7 and 0.8 and gives 1.008 + 0.05 * 0.076 /
  // 0.1 = 1.046.
  for (int i = 5; i <= 9; ++i) {
    if (FloatSign(rho - 0.1 * i) >= 0 && FloatSign(rho - 0.1 * (i + 1)) <= 0)
      return Between(rho, 0.1 * i, 0.1 * (i + 1), kValues[static_cast<std::size_t>(i - 5)],
                     kValues[static_cast<std::size_t>(i - 4)]);
  }
  return 0;
}

double PlateCoefThreeEdges(double freeSide, double span) {
  struct Step {
    double From, Value, Rise;
  };
  static constexpr std::array<Step, 5> kSteps{
      {{0.5, 0.6, 0.066}, {0.6, 0.666, 0.06}, {0.7, 0.726, 0.038}, {0.8, 0.764, 0.036}, {0.9, 0.8, 0.02}}};
  const double rho = freeSide / span;
  // Below half the coefficient is that of a strip between two supports, and RateBearingField then
  // multiplies it by the free side instead of the span.
  if (rho < 0.5) return 0.866;
  const Step* step = &kSteps.front();
  for (const Step& s : kSteps)
    if (rho >= s.From) step = &s;
  // A ratio of 0.75 takes the step from 0.7: 0.726 + 0.05 * 0.038 / 0.1 = 0.745.
  return step->Value + (rho - step->From) * step->Rise / 0.1;
}

double PlateCoefFourEdges(double a, double b) {
  struct Step {
    double From, Base, Rise;
  };
  static constexpr std::array<Step, 6> kSteps{{{1.0, 0.536, 0.079},
                                               {1.2, 0.615, 0.055},
                                               {1.4, 0.67, 0.048},
                                               {1.6, 0.718, 0.03},
                                               {1.8, 0.748, 0.026},
                                               {2.0, 0.774, 0.041}}};
  const double rho = std::max(a, b) / std::min(a, b);
  if (rho >= 2.2) return 0.866;
  const Step* step = &kSteps.front();
  for (const Step& s : kSteps)
    if (rho >= s.From) step = &s;
  return step->Base + (rho - step->From) * step->Rise / 0.2;
}

// A name with neither mark gives 0, which CheckLightBase takes as no rule; a name with both gets
// the HE value. The HE pieces meet at their ends: 380 gives 7.1 + 0.3 * 20 / 40 = 7.25.
double LightBaseCoefficient(const std::string& name, double h) {
  double c = 0;
  if (name.find("PE") != std::string::npos) c = 8.0;
  if (name.find("HE") != std::string::npos) {
    if (FloatSign(h - 300) <= 0) {
      c = 7.0;
    } else if (FloatSign(h - 360) < 0) {
      c = 7.0 + 0.1 * (h - 300) / 60;
    } else if (FloatSign(h - 400) < 0) {
      c = 7.1 + 0.3 * (h - 360) / 40;
    } else if (FloatSign(h - 450) < 0) {
      c = 7.4 + 0.4 * (h - 400) / 50;
    } else if (FloatSign(h - 500) < 0) {
      c = 7.8 + 0.3 * (h - 450) / 50;
    } else if (FloatSign(h - 550) < 0) {
      c = 8.1 + 0.5 * (h - 500) / 50;
    } else {
      c = 8.6 + 0.5 * (h - 550) / 50;
    }
  }
  return c;
}

// --- the fields ---

void SplitFieldsByWall(std::vector<BearingStrip>& fields, const BaseWall& wall) {
  if (wall.L <= 0) return;  // a wall without a direction supports nothing
  // A slanting wall counts as vertical, at its mean x, while its offset in x is under a quarter of
  // wall.L: 40 against 200 passes, 50 does not. Failing this and the test in y, it cuts nothing.
  if (std::fabs(wall.X1 - wall.X2) / wall.L < 0.25) {
    const double w = (wall.X1 + wall.X2) / 2;
    const double yB = std::min(wall.Y1, wall.Y2), yT = std::max(wall.Y1, wall.Y2);
    // The size is read anew in each pass, so the parts appended by a cut meet the same wall too.
    for (std::size_t i = 0; i < fields.size(); ++i) SplitByVerticalWall(fields, i, w, yB, yT, wall.T);
  }
  if (std::fabs(wall.Y1 - wall.Y2) / wall.L < 0.25) {
    const double w = (wall.Y1 + wall.Y2) / 2;
    const double xL = std::min(wall.X1, wall.X2), xR = std::max(wall.X1, wall.X2);
    for (std::size_t i = 0; i < fields.size(); ++i) SplitByHorizontalWall(fields, i, w, xL, xR, wall.T);
  }
}

// Scans again after a merge, because the grown field may now fit neighbours that it did not fit
// before. Each merge removes one field, so the loop ends.
void MergePlateFields(std::vector<BearingStrip>& fields) {
  std::size_t i = 0;
  while (i < fields.size()) {
    std::size_t a = i;
    bool merged = false;
    for (std::size_t j = fields.size(); j-- > 0;) {
      if (j == a || j >= fields.size()) continue;
      if (MergeInto(fields[a], fields[j])) {
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(j));
        // Erasing an earlier element shifts the growing field down by one; without this, fields[a]
        // would name its neighbour.
        if (j < a) --a;
        merged = true;
      }
    }
    if (!merged) ++i;
  }
}

// The thickness follows as the span times the root of pressure over strength. The factors come
// from bending: an overhang has the moment q x^2 / 2 and so the root of 3, 1.73; a strip between
// two supports has q l^2 / 8 and so the root of 0.75, 0.866.
std::optional<FieldRating> RateBearingField(const BearingStrip& f) {
  const std::uint8_t e = f.Edges & 15;
  const int k = SupportCount(e);
  FieldRating r;
  r.Supports = k;
  const double sx = f.Dx, sy = f.Dy;
  switch (k) {
    case 1:
      r.X = (e == kTop || e == kBottom) ? sy : sx;
      r.Span = 1.73 * r.X;
      r.E = r.X;
      return r;
    case 2:
      if (e == (kTop | kBottom) || e == (kRight | kLeft)) {
        r.X = e == (kTop | kBottom) ? sx : sy;
        r.P = e == (kTop | kBottom) ? sy : sx;
        r.Span = 0.866 * r.P;
        r.E = r.P;
        return r;
      }
      // Two adjoining edges: from a side ratio of 0.5 the table applies to the longer side, below
      // it the short side counts as a plain overhang. 100 by 400 gives 173.
      r.X = std::min(sx, sy);
      r.P = std::max(sx, sy);
      if (r.X / r.P >= 0.5) {
        r.Span = PlateCoefTwoEdges(r.X, r.P) * r.P;
        r.E = r.P;
      } else {
        r.Span = 1.73 * r.X;
        r.E = r.X;
      }
      return r;
    case 3: {
      // The free side is P long, X runs across it.
      const bool freeAlongX = e == (kTop | kRight | kLeft) || e == (kRight | kBottom | kLeft);
      r.X = freeAlongX ? sy : sx;
      r.P = freeAlongX ? sx : sy;
      // A plate with a long free side can bear between its side supports or as an overhang from
      // the back, and the smaller span counts: 300 by 100 compares 259.8 with 173.
      if (FloatSign(r.P / r.X - 1) > 0) {
        r.Span = std::min(0.866 * r.P, 1.73 * r.X);
        r.E = 0.866 * r.P < 1.73 * r.X ? r.P : r.X;
      } else if (r.P / r.X >= 0.5) {
        r.Span = PlateCoefThreeEdges(r.P, r.X) * r.X;
        r.E = r.X;
      } else {
        r.Span = PlateCoefThreeEdges(r.P, r.X) * r.P;
        r.E = r.P;
      }
      return r;
    }
    case 4:
      r.X = std::min(sx, sy);
      r.P = std::max(sx, sy);
      r.Span = PlateCoefFourEdges(r.X, r.P) * r.X;
      r.E = r.X;
      return r;
    default:
      return std::nullopt;
  }
}

std::optional<AnchorRating> RateAnchorField(const BearingStrip& f, Point2 p) {
  // The strict comparison leaves out an anchor on an edge and keeps the divisors of the formula
  // above zero.
  if (!(std::fabs(p.x - f.X) < f.Dx / 2 && std::fabs(p.y - f.Y) < f.Dy / 2)) return std::nullopt;
  AnchorRating r;
  switch (f.Edges & 15) {
    // In each of the four cases the values after the 0 are half the free side, the anchor's
    // distance from the held edge opposite it, and the field's depth.
    case kTop | kRight | kBottom:  // free at smaller x
      r = {0, f.Dy / 2, X1(f) - p.x, f.Dx};
      break;
    case kTop | kRight | kLeft:  // free at smaller y
      r = {0, f.Dx / 2, Y1(f) - p.y, f.Dy};
      break;
    case kTop | kBottom | kLeft:  // free at larger x
      r = {0, f.Dy / 2, p.x - X0(f), f.Dx};
      break;
    case kRight | kBottom | kLeft:  // free at larger y
      r = {0, f.Dx / 2, p.y - Y0(f), f.Dy};
      break;
    default:
      return std::nullopt;
  }
  const double u = r.U, v = r.V, e = r.E;
  // The smaller of two values governs. With u = 100, v = 50 and e = 100 they are 4 + 2 = 6 and 2 +
  // 0.5 * 11 = 7.5, so 6.
  r.Coef = std::min(2 * u / v + 2 * e / u, u / v + (v / u) * (7 * e / v - 3));
  return r;
}

// --- the checks ---

void TPolaczPSo::CheckPlate(KindContext& context) {
  // Cleared on every call, so a branch that is not taken leaves no result of an earlier run.
  LightCoef = PlateTMinLight = PlateTMinAnchor = PlateTMinOverhang = PlateTMinBearing = 0;
  AnchorFieldCoef = AnchorFieldB = AnchorFieldB1 = AnchorFieldA1 = 0;
  if (LightBase != 0) {
    CheckLightBase();
    return;
  }
  // The fields must exist before either check reads them. The pressure check runs last, so where
  // it rates a field, its index replaces the anchors' one in GoverningField.
  BuildPlateFields(context);
  if (AnchorEdge > 0) CheckPlateUnderAnchors();
  CheckPlateUnderBearing();
}

void TPolaczPSo::CheckLightBase() {
  const fs::TProfil& profile = *ColumnSection().Profiles.front();
  const double h = profile.Fh, bf = profile.Fs;
  const double c = LightBaseCoefficient(profile.FNazwa, h);
  LightCoef = c;
  // The strength is read at the present thickness, so this is a demand on the plate as it is. With
  // bf = h = 200, pressure 5, c = 7 and strength 205 it is 1.7 * 11.8 = 20.1.
  if (FloatSign(c) != 0) PlateTMinLight = 1.7 * std::sqrt(bf * h * BearingStress / c / PlateFd(PlateT));
  if (FloatSign(PlateT - PlateTMinLight) < 0) SetStatus(Status, kStatusPlateTooThin1985);
}

void TPolaczPSo::BuildPlateFields(KindContext& context) {
  const fs::TPrzekroj& section = ColumnSection();
  double fd = 0, thickness = 0;
  context.Walls.clear();
  designkernel::BuildColumnWalls(section, 0, context.Walls, 0, fd, thickness);
  const double xmin = section.MinX, xmax = section.MaxX, ymin = section.MinY, ymax = section.MaxY;
  const double xc = (xmin + xmax) / 2, yc = (ymin + ymax) / 2;
  const double L = PlateL, b = PlateB, bs = xmax - xmin, hs = ymax - ymin;

  // Ribs and closing walls, in the order they stand in front of the column's walls.
  std::vector<BaseWall> extra;
  auto add = [&extra](double x1, double y1, double x2, double y2, double t) {
    extra.push_back(MakeBaseWall(x1, y1, x2, y2, t));
  };
  if (FloatSign(RibT) > 0) {
    add(xc, ymax, xc, yc + L / 2, RibT);
    add(xc, ymin, xc, yc - L / 2, RibT);
  }
  const auto& profiles = section.Profiles;
  const double px0 = !profiles.empty() ? profiles[0]->Fx : 0, py0 = !profiles.empty() ? profiles[0]->Fy : 0;
  const double px1 = profiles.size() > 1 ? profiles[1]->Fx : 0, py1 = profiles.size() > 1 ? profiles[1]->Fy : 0;
  const double alpha = !profiles.empty() ? profiles[0]->Ffi : 0;
  auto top = [&](double t) { add(xmax, ymax, xmin, ymax, t); };
  auto bottom = [&](double t) { add(xmax, ymin, xmin, ymin, t); };
  auto left = [&](double t) { add(xmin, ymax, xmin, ymin, t); };
  auto right = [&](double t) { add(xmax, ymax, xmax, ymin, t); };
  // The thickness of 5 or 10 given to the walls added here only sets the tolerance in the cutting;
  // no strength is derived from it.
  switch (section.Kind) {
    case 1:
    case 2:
    case 3:
    case 4:
      if (FloatSign(alpha) == 0 || FloatSign(std::fabs(alpha) - 180) == 0) {
        top(5);
        bottom(5);
      } else {
        left(5);
        right(5);
      }
      break;
    case 9:
      top(5);
      bottom(5);
      left(5);
      right(5);
      break;
    case 7:
    case 8:
      if (FloatSign(px0 - px1) != 0) {
        add(xmax, 0, xmin, 0, 10);
      } else {
        add(0, ymax, 0, ymin, 10);
      }
      break;
    case 5:
    case 6:
      // The offset between the two profiles picks the side: the first at smaller x closes the
      // bottom, at smaller y the right. Offsets in both directions close two sides.
      if (FloatSign(px0 - px1) < 0) bottom(5);
      if (FloatSign(px0 - px1) > 0) top(5);
      if (FloatSign(py0 - py1) < 0) right(5);
      if (FloatSign(py0 - py1) > 0) left(5);
      break;
    default:
      break;
  }
  // The last one added cuts first; the order matters because each wall cuts the fields that the
  // walls before it left.
  std::vector<BaseWall> walls(extra.rbegin(), extra.rend());
  for (const auto& w : context.Walls) walls.push_back(MakeBaseWall(w->X1, w->Y1, w->X2, w->Y2, w->Thickness));

  const bool trapez = FloatSign(TrapezT) > 0;
  const std::uint8_t lr = kRight | kLeft;
  PlateFields.clear();
  GoverningField = -1;
  // Five fields to start from: the section's own box, the strips above and below it, and the side
  // strips over the full plate length. A plate 500 long around a column 300 high leaves end strips
  // of 250 - 150 = 100.
  PlateFields.push_back({xc, yc, bs, hs, trapez ? lr : std::uint8_t{0}});
  PlateFields.push_back({xc, (yc + L / 2 + ymax) / 2, bs, yc + L / 2 - ymax,
                         static_cast<std::uint8_t>(trapez ? lr | kBottom : kBottom)});
  PlateFields.push_back({xc, (yc - L / 2 + ymin) / 2, bs, ymin - (yc - L / 2),
                         static_cast<std::uint8_t>(trapez ? lr | kTop : kTop)});
  PlateFields.push_back({(xc - b / 2 + xmin) / 2, yc, xmin - (xc - b / 2), L, kRight});
  PlateFields.push_back({(xc + b / 2 + xmax) / 2, yc, xc + b / 2 - xmax, L, kLeft});
  for (const BaseWall& wall : walls) SplitFieldsByWall(PlateFields, wall);
  MergePlateFields(PlateFields);
}

void TPolaczPSo::CheckPlateUnderAnchors() {
  const double L = PlateL, es = AnchorEdge, w2 = AnchorHalfSpacing, t = PlateT;
  const int n = AnchorCount();
  const double Z = AnchorForce;
  if (FloatSign(TrapezT) > 0 || Pinned != 0) {
    AnchorFieldCoef = kNoAnchorField;
    const double xk = (XMin + XMax) / 2, yk = (YMin + YMax) / 2;
    std::vector<Point2> points;
    if (Pinned != 0) {
      points = {{xk + w2, yk}, {xk - w2, yk}};
    } else {
      points = {{xk + w2, yk + L / 2 - es}, {xk + w2, yk - L / 2 + es}};
      if (AnchorsPerRow > 1) {
        points.push_back({xk - w2, yk + L / 2 - es});
        points.push_back({xk - w2, yk - L / 2 + es});
      }
    }
    for (const Point2 p : points) {
      for (std::size_t i = 0; i < PlateFields.size(); ++i) {
        const std::optional<AnchorRating> r = RateAnchorField(PlateFields[i], p);
        if (!r || !(r->Coef < AnchorFieldCoef)) continue;
        AnchorFieldCoef = r->Coef;
        AnchorFieldB = r->E;
        AnchorFieldB1 = r->V;
        AnchorFieldA1 = r->U;
        GoverningField = static_cast<int>(i);
      }
    }
    // If no field took an anchor, the start value is still there and the demand stays 0.
    if (AnchorFieldCoef < 1e19) {
      // The cap, about 12.57, acts when an anchor stands close to the back edge: u = 100, v = 10
      // and e = 100 give 16.7 before it.
      AnchorFieldCoef = std::min(AnchorFieldCoef, 4 * std::numbers::pi);
      // The factors 0.001 and 1000 together put 1000 on the force under the root. A force of 50
      // per anchor, coefficient 6 and strength 205 give 2.2 * 6.38 = 14.0.
      PlateTMinAnchor = 2.2 * std::sqrt(0.001 * (Z / n) / AnchorFieldCoef / PlateFd(t)) * 1000;
      if (FloatSign(t - PlateTMinAnchor) < 0) SetStatus(Status, kStatusPlateTooThin1985);
    }
    return;
  }
  // Without trapezoid plates the anchors load the plate's overhang.
  const double c = (L - (YMax - YMin)) / 2;
  AnchorFieldB = c;
  // c - es is the lever from the anchor to the column's face, and 2 * w2 the bent width. Length
  // 600, column 300 and edge distance 50 give a lever of 100; without spacing or lever the base is
  // reported as bad.
  if (FloatSign(w2) != 0 && c - es > 0) {
    PlateTMinOverhang = 2.2 * std::sqrt(0.001 * (Z / n) * (c - es) / (PlateFd(t) * 2 * w2)) * 1000;
  } else {
    SetStatus(Status, kStatusBadBase);
  }
  if (FloatSign(t - PlateTMinOverhang) < 0) SetStatus(Status, kStatusPlateTooThin1985);
}

void TPolaczPSo::CheckPlateUnderBearing() {
  FieldReducedSpan = 0;
  for (std::size_t i = 0; i < PlateFields.size(); ++i) {
    const std::optional<FieldRating> r = RateBearingField(PlateFields[i]);
    // The demand grows with the span, so the largest governs; equal spans keep the first field.
    if (!r || !(r->Span > FieldReducedSpan)) continue;
    FieldReducedSpan = r->Span;
    FieldB = r->X;
    FieldA = r->P;
    FieldSpan = r->E;
    FieldSupports = r->Supports;
    GoverningField = static_cast<int>(i);
  }
  PlateTMinBearing = std::sqrt(BearingStress / PlateFd(PlateT)) * FieldReducedSpan;
  if (FloatSign(PlateT - PlateTMinBearing) < 0) SetStatus(Status, kStatusPlateTooThin1985);
}

}  // namespace jointdes::checks
