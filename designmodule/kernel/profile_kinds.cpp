// Catalogue corrections, section properties and stability values of the
// eleven kinds. The plane properties come from the section routines that
// framecalc's profiles use too. The formulas work in cm: every length is
// divided by 10 on the way in and the stored lengths stay in mm.
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_properties.h"
#include "designmodule/kernel/profile_kinds.h"
#include "designmodule/kernel/profile_support.h"

namespace timbdes {

using namespace profile_detail;

namespace {

// Fillet triangle of a rolled I or T: vx = vy of the fillet's area, or the
// flange slope with the edge thickness.
void RolledFillets(TProfil& p) {
  if (p.ToeRadius == 0) {
    p.FilletX = p.FilletY = 0.655 * p.RootRadius;
  } else {
    p.FilletX = (p.Width - p.Web) / 2;
    p.FilletY = 0.14 * p.FilletX;
    p.Flange -= 0.14 * p.Width / 4;
  }
  p.FilletX = Trunc01(p.FilletX);
  p.FilletY = Trunc01(p.FilletY);
  p.Flange = Round01(p.Flange);
}

std::string F(int width, int decimals, double v) { return framecalc::kernel::FormatFloatWidth(width, decimals, false, v); }

}  // namespace

// --- catalogue corrections ---

void TProfilI::SetFromCatalog(const TCatalogRecord& record) {
  TProfil::SetFromCatalog(record);
  RolledFillets(*this);
  Width2 = Width;
  Flange2 = Flange;
}

void TProfilS::SetFromCatalog(const TCatalogRecord& record) {
  TProfil::SetFromCatalog(record);
  Width2 = Width;
  Flange2 = Flange;
}

void TProfilT::SetFromCatalog(const TCatalogRecord& record) {
  TProfil::SetFromCatalog(record);
  RolledFillets(*this);
}

void TProfilU::SetFromCatalog(const TCatalogRecord& record) {
  TProfil::SetFromCatalog(record);
  FilletX = Width - Web;
  if (Height > 300) {
    FilletY = 0.05 * (Width - Web);
    Flange -= FilletY / 2;
  } else {
    FilletY = 0.08 * (Width - Web);
    Flange -= 0.08 * Width / 2;
  }
  FilletY = Round01(FilletY);
  Flange = Round01(Flange);
}

void TProfilL::SetFromCatalog(const TCatalogRecord& record) {
  TProfil::SetFromCatalog(record);
  FilletX = FilletY = Round01(0.655 * RootRadius);
}

void TProfilZ::SetFromCatalog(const TCatalogRecord& record) {
  TProfil::SetFromCatalog(record);
  FilletX = FilletY = Round01(0.655 * RootRadius);
  if (Production == kProductionColdFormed) {
    CentroidX = CentroidX - ToeRadius + Web / 2;
    CentroidY = Height / 2 - CentroidY;
  }
}

void TProfilH::SetFromCatalog(const TCatalogRecord& record) {
  TProfil::SetFromCatalog(record);
  FilletX = FilletY = 0.655 * RootRadius;
}

// --- section properties ---

namespace {

namespace sections = framecalc::sections;
using sections::PlaneProperties;
using sections::TermOrder;

// Keeps the area; false when it is not positive.
bool PositiveArea(TProfil& p, const PlaneProperties& q) {
  p.Area = q.area;
  return Sign5(q.area) > 0;
}

// Stores the other plane properties. A mirrored shape's product of area
// changes sign.
void StorePlane(TProfil& p, const PlaneProperties& q, bool mirrors = false) {
  p.InertiaX = q.jx;
  p.InertiaY = q.jy;
  p.InertiaXY = mirrors && p.Mirrored ? -q.dxy : q.dxy;
  p.MinRadius = q.minRadius;
  p.CentroidX = q.ex * 10;
  p.CentroidY = q.ey * 10;
  p.MassArea = q.area;
}

}  // namespace

bool TProfilI::CalcProperties() {
  if (Sign5(Flange + Flange2 + 2 * FilletY - Height) > 0 || Sign5(2 * FilletX + Web - Width) > 0 ||
      Sign5(2 * FilletX + Web - Width2) > 0) {
    return false;
  }
  SetDimensionName(true, Height, Width);
  const PlaneProperties q = sections::PropertiesOfI(Cm(*this).Plane(), TermOrder::kDesignModule);
  if (!PositiveArea(*this, q)) return false;
  StorePlane(*this, q);
  return PropertiesFinite();
}

bool TProfilS::CalcProperties() {
  if (Sign5(Flange + Flange2 - Height) > 0 || Sign5(Web - Width) > 0 || Sign5(Web - Width2) > 0) return false;
  SetDimensionName(true, Height, Width);
  const PlaneProperties q = sections::PropertiesOfS(Cm(*this).Plane(), TermOrder::kDesignModule);
  if (!PositiveArea(*this, q)) return false;
  StorePlane(*this, q);
  return PropertiesFinite();
}

bool TProfilU::CalcProperties() {
  // Plain comparisons here, without the tolerance.
  if (2 * Flange + 2 * FilletY > Height || Web + FilletX > Width) return false;
  SetDimensionName(true, Height, Width);
  const PlaneProperties q = sections::PropertiesOfU(Cm(*this).Plane(), TermOrder::kDesignModule);
  if (!PositiveArea(*this, q)) return false;
  StorePlane(*this, q);
  return PropertiesFinite();
}

bool TProfilT::CalcProperties() {
  if (Sign5(Flange + FilletY - Height) > 0 || Sign5(2 * FilletX + Web - Width) > 0) return false;
  SetDimensionName(true, Height, Width);
  const PlaneProperties q = sections::PropertiesOfT(Cm(*this).Plane());
  if (!PositiveArea(*this, q)) return false;
  StorePlane(*this, q);
  return PropertiesFinite();
}

bool TProfilL::CalcProperties() {
  if (Sign5(Flange + FilletY - Height) > 0 || Sign5(Web + FilletX - Width) > 0) return false;
  SetDimensionName(true, Height, Width);
  const PlaneProperties q = sections::PropertiesOfL(Cm(*this).Plane(), TermOrder::kDesignModule);
  if (!PositiveArea(*this, q)) return false;
  StorePlane(*this, q, true);
  return PropertiesFinite();
}

bool TProfilZ::CalcProperties() {
  if (Sign5(2 * Flange + 2 * FilletY - Height) > 0 || Sign5(Web + FilletX - Width) > 0) return false;
  SetDimensionName(true, Height, Width);
  const PlaneProperties q = sections::PropertiesOfZ(Cm(*this).Plane(), TermOrder::kDesignModule);
  if (!PositiveArea(*this, q)) return false;
  StorePlane(*this, q, true);
  return PropertiesFinite();
}

bool TProfilH::CalcProperties() {
  if (Sign5(2 * Flange + 2 * FilletY - Height) > 0 || Sign5(2 * Web + 2 * FilletX - Width) > 0) return false;
  SetDimensionName(true, Height, Width);
  const PlaneProperties q = sections::PropertiesOfH(Cm(*this).Plane(), TermOrder::kDesignModule);
  if (!PositiveArea(*this, q)) return false;
  StorePlane(*this, q);
  return PropertiesFinite();
}

bool TProfilR::CalcProperties() {
  if (Sign5(2 * Web - Height) > 0) return false;
  SetDimensionName(true, Height, Web);
  const PlaneProperties q = sections::PropertiesOfR(Cm(*this).Plane());
  if (!PositiveArea(*this, q)) return false;
  Flange = FilletX = FilletY = 0;
  StorePlane(*this, q);
  return PropertiesFinite();
}

bool TProfilB::CalcProperties() {
  SetDimensionName(false, Height, Width);
  const PlaneProperties q = sections::PropertiesOfB(Cm(*this).Plane());
  if (!PositiveArea(*this, q)) return false;
  FilletX = FilletY = 0;
  StorePlane(*this, q);
  return PropertiesFinite();
}

bool TProfilD::CalcProperties() {
  SetDimensionName(false, Height, Width);
  const PlaneProperties q = sections::PropertiesOfD(Cm(*this).Plane());
  if (!PositiveArea(*this, q)) return false;
  FilletX = FilletY = 0;
  StorePlane(*this, q, true);
  return PropertiesFinite();
}

// --- stability values ---
//
// Each divisor is checked: a zero one leaves the values "not computable"
// (0, with ThinWalledComputable false) instead of infinite or undefined.

namespace {

// The mean thickness of an I's flange: the slope counts when the fillet
// triangle spans more than half the outstand. Not computable when s = g.
bool MeanFlangeI(double s, double g, double t, double vx, double vy, double& mean) {
  if (IsZero(s - g)) return false;
  mean = 2 * vx / (s - g) > 0.5 ? t + s * vy / (2 * (s - g)) : t;
  return true;
}

// Shared by I and S; the castellated term and the rolled factor only for I.
// False when a divisor is zero.
bool ThinWalledI(TProfil& p, bool rolledTerms) {
  const Cm c(p);
  const double h = c.h, s = c.s, g = c.g, t = c.t, s2 = c.s2, t2 = c.t2, vx = c.vx, vy = c.vy;
  const double Jx = p.InertiaX, Jy = p.InertiaY;
  double t1 = t, tt2 = t2;
  const bool flanges = MeanFlangeI(s, g, t, vx, vy, t1) && MeanFlangeI(s2, g, t2, vx, vy, tt2);
  if (!flanges) t1 = t, tt2 = t2;
  p.MeanFlange = t1 * 10;
  p.MeanFlange2 = tt2 * 10;
  const double a1 = h / 2 - c.ey - t1 / 2;
  const double hs = h - t1 / 2 - tt2 / 2;
  const double a2 = hs - a1;
  const double I1 = Cube(s) * t1 / 12;
  const double I2 = Cube(s2) * tt2 / 12;
  const bool unequal = !IsZero(s - s2) || !IsZero(t - t2);
  if (!flanges || IsZero(Jy) || IsZero(Jx) || (unequal && IsZero(I1 + I2))) return false;
  const double ys = (a1 * I1 - a2 * I2) / Jy;
  p.ShearCentre = ys;
  p.Warping = unequal ? Sq(hs) * I1 * I2 / (I1 + I2) : Sq(hs) * Jy / 4;
  p.Torsion = (Cube(t1) * s + Cube(tt2) * s2 + Cube(g) * (h - t1 - tt2)) / 3;
  p.Monosymmetry = (Cube(a1) * t1 * s + ys * Jy - Cube(a2) * tt2 * s2 + (Sq(Sq(a1)) - Sq(Sq(a2))) * g / 4) / Jx;
  if (rolledTerms) {
    if (p.Production == kProductionRolled) p.Torsion *= 1.2;
    // The web strip of the opening carries no torsion.
    if (Sign5(p.Castellation) > 0) p.Torsion -= Cube(g) * (2 * c.c) / 3;
  }
  return true;
}

// Channel and hat: the shear centre from the web centreline and the open
// section's constants. False when a divisor is zero.
bool ThinWalledChannel(TProfil& p, bool rolled) {
  const Cm c(p);
  const double h = c.h, s = c.s, g = c.g, t = c.t, vx = c.vx, vy = c.vy;
  double t1 = t;
  if (!IsZero(s - g) && vx / (s - g) > 0.5) t1 = t + (h > 30 ? vy / 2 : s * vy / (2 * (s - g)));
  p.MeanFlange = p.MeanFlange2 = t1 * 10;
  const double b = s - g / 2;
  const double hw = rolled ? h - t1 - 0.04 * (s - g) : h - t1;
  const double w = c.ex - g / 2;
  const double denominator = g * Cube(hw) / 3 + (Sq(hw) + Sq(t1) / 3) * 2 * b * t1;
  if (IsZero(denominator) || IsZero(p.InertiaY)) return false;
  const double e0 = t1 * Sq(hw) * Sq(b) / denominator;
  p.ShearCentre = e0 + w;
  p.Warping = Sq(hw) * Cube(e0) * t1 / 6 + t1 * Sq(hw) * Cube(b - e0) / 6 + g * Cube(hw) * Sq(e0) / 12;
  p.Torsion = (2 * b * Cube(t1) + Cube(g) * hw) / 3;
  p.Monosymmetry = (w * (Sq(w) * g * h + g * Cube(hw) / 12) + (2 * w - s + g / 2) * (Sq(t1) + Sq(hw) / 4) * t1 * b +
                    (Sq(Sq(w)) - Sq(Sq(b - w))) * t1 / 2) /
                   p.InertiaY;
  if (rolled) {
    p.Torsion *= 1.12;
    p.Warping *= 0.92;
  }
  return true;
}

}  // namespace

void TProfil::FinishThinWalled(bool computable) {
  if (!computable) {
    ThinWalledNotComputable();
    return;
  }
  ThinWalledComputable = true;
  if (Sign5(Area) > 0) PolarRadius = std::sqrt(Sq(ShearCentre) + InertiaX / Area + InertiaY / Area);
  ParamBy = ShearCentre - Monosymmetry / 2;
}

void TProfilI::CalcThinWalledProperties() {
  BaseThinWalled();
  FinishThinWalled(ThinWalledI(*this, true));
}

void TProfilS::CalcThinWalledProperties() {
  BaseThinWalled();
  FinishThinWalled(ThinWalledI(*this, false));
}

void TProfilU::CalcThinWalledProperties() {
  BaseThinWalled();
  FinishThinWalled(Production == kProductionColdFormed || ThinWalledChannel(*this, Production == kProductionRolled));
}

void TProfilK::CalcThinWalledProperties() {
  BaseThinWalled();
  FinishThinWalled(ThinWalledChannel(*this, false));
}

void TProfilT::CalcThinWalledProperties() {
  BaseThinWalled();
  const Cm c(*this);
  const double h = c.h, s = c.s, g = c.g, t = c.t, vx = c.vx, vy = c.vy;
  double t1 = t;
  if (!IsZero(s - g) && 2 * vx / (s - g) > 0.5) t1 = t + s * vy / (2 * (s - g));
  MeanFlange = t1 * 10;
  if (IsZero(InertiaX)) return FinishThinWalled(false);
  const double ys = c.ey - t1 / 2;
  const double m = h - t1 / 2 - ys;
  ShearCentre = ys;
  Warping = 0;
  Torsion = (Cube(t1) * s + Cube(g) * (h - t1)) / 3;
  Monosymmetry = (Cube(ys) * t1 * s + ys * InertiaY + (Sq(Sq(ys)) - Sq(Sq(m))) * g / 4) / InertiaX;
  if (Production == kProductionRolled) Torsion *= 1.2;
  FinishThinWalled(true);
}

void TProfilL::CalcThinWalledProperties() {
  BaseThinWalled();
  if (Production != kProductionColdFormed) {
    const Cm c(*this);
    ShearCentre = std::sqrt(Sq(c.ey - c.t / 2) + Sq(c.ex - c.g / 2));
    Torsion = (Cube(c.g) * (c.h - c.t / 2) + Cube(c.t) * (c.s - c.g / 2)) / 3;
  }
  FinishThinWalled(true);
}

void TProfilZ::CalcThinWalledProperties() {
  BaseThinWalled();
  if (Production != kProductionColdFormed) {
    const Cm c(*this);
    if (IsZero(Area)) return FinishThinWalled(false);
    const double b = c.s - c.g / 2;
    Warping = c.t * Cube(b) * Sq(c.h - c.t) * (1.0 / 6 - b * c.t / (4 * Area));
    Torsion = (Cube(c.g) * (c.h - c.t) + 2 * b * Cube(c.t)) / 3;
  }
  FinishThinWalled(true);
}

void TProfilH::CalcThinWalledProperties() {
  BaseThinWalled();
  const Cm c(*this);
  double t1 = c.t;
  if (!IsZero(c.s - c.g) && !IsZero(c.s / 2 - c.g) && c.vx / (c.s / 2 - c.g) > 0.5) {
    t1 = c.t + (c.h > 30 ? c.vy / 2 : c.s * c.vy / (4 * (c.s - c.g)));
  }
  MeanFlange = MeanFlange2 = t1 * 10;
  FinishThinWalled(true);
}

void TProfilR::CalcThinWalledProperties() {
  const double t1 = MeanFlange, t2 = MeanFlange2;
  BaseThinWalled();
  MeanFlange = t1;
  MeanFlange2 = t2;
  FinishThinWalled(true);
}

void TProfilB::CalcThinWalledProperties() {
  BaseThinWalled();
  MeanFlange = Width;
  MeanFlange2 = Height;
  const Cm c(*this);
  Torsion = c.h * c.s * Sq(std::min(c.h, c.s)) / 3;
  FinishThinWalled(true);
}

void TProfilD::CalcThinWalledProperties() {
  BaseThinWalled();
  MeanFlange = Width;
  MeanFlange2 = Height;
  FinishThinWalled(true);
}

// --- description ---

std::string TProfilI::Describe() const {
  const auto& list = framecalc::sections::MaterialList();
  std::string text = "Materiał";
  text += ":";
  text += "\t";
  text += F(3, 0, list.IndexOf(Material) + 1);
  text += "  ";
  text += Material ? Material->FNazwa : std::string();
  if (Area < 0) text += "\tOtwór";
  text += "\n\r";

  text += "Położenie:\tx=" + F(9, 1, Position.X) + "  y=" + F(9, 1, Position.Y) + "  fi=" + F(8, 2, Angle);
  if (Mirrored) text += "\tSymetria";
  text += "\r\n";

  text += "Wymiary:\th=" + F(7, 1, Height) + "  g=" + F(7, 1, Web) + "  s=" + F(7, 1, Width) + "  t=" +
          F(7, 1, Production == kProductionUserDefined ? Flange : MeanFlange);
  if (!IsZero(Width - Width2) || !IsZero(Flange - Flange2)) {
    text += "  s'=" + F(7, 1, Width2) + "  t'=" + F(7, 1, Flange2);
  }
  if (Production == kProductionUserDefined) text += "  vx=" + F(7, 1, FilletX) + "  vy=" + F(7, 1, FilletY);
  if (!IsZero(RootRadius)) text += "  r=" + F(7, 1, RootRadius);
  if (!IsZero(CentroidY)) text += "  ey=" + F(7, 1, CentroidY);
  text += "\r\n";

  // Stability values that could not be computed show as a dash.
  const auto g = [this](int width, int decimals, double v) {
    return ThinWalledComputable ? F(width, decimals, v) : std::string("—");
  };
  text += "Charakterystyka:\tF=" + F(9, 1, Area) + "  Jx=" + F(9, 1, InertiaX) + "  Jy=" + F(9, 1, InertiaY) +
          "  i1=" + F(9, 2, MinRadius);
  if (!IsZero(ShearCentre)) text += "  ys=" + F(7, 1, ShearCentre);
  text += "  is=" + g(7, 1, PolarRadius) + "  Jω=" + g(9, 1, Warping) + "  Jt=" + g(9, 1, Torsion);
  if (!IsZero(Monosymmetry)) text += "  rx=" + F(7, 1, Monosymmetry);
  if (!IsZero(ParamBy)) text += "  by=" + F(7, 1, ParamBy);
  text += "\r\n";
  return text;
}

}  // namespace timbdes
