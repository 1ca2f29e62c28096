// Catalogue corrections, section properties and stability values of the
// eleven kinds. The plane properties come from the section routines that
// framecalc's profiles use too. The formulas work in cm: every length is
// divided by 10 on the way in and the stored lengths stay in mm.
#include <cmath>

#include "designmodule/kernel/profile_kinds.h"
#include "designmodule/kernel/profile_support.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_properties.h"

namespace designmodule {

using namespace detail;

namespace {

// Fillet triangle of a rolled I or T: vx = vy of the fillet's area, or the
// flange slope with the edge thickness.
void RolledFillets(TProfil& p) {
  // Without a toe radius the fillet is a small equal-sided triangle. Otherwise the triangle spans
  // the whole outstand at a 14 % slope and the flange is thinned to its edge: Width 100 and Web 6
  // give FilletX 47, FilletY 6.58 and a Flange smaller by 3.5, before the closing rounding.
  // FilletY must be taken from FilletX before that is truncated.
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
  // Copied after RolledFillets, which changes Flange, so that both flanges carry the corrected
  // thickness.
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
  // The slope triangle spans the whole outstand, and a height of exactly 300 still takes the
  // steeper slope. With Width 100 and Web 10, a height above 300 gives FilletY 4.5 and takes 2.25
  // off Flange; otherwise FilletY is 7.2 and Flange loses 4. Flange is reduced before FilletY is
  // rounded.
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
    // Moves the catalogue's centroid to other reference lines: Height 200 with CentroidY 95
    // becomes 5. Both values last only until CalcProperties reaches StorePlane, which overwrites
    // them.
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
  // Area is written even when the test fails. The callers then return before StorePlane, so the
  // other properties keep their former values.
  p.Area = q.area;
  return Sign5(q.area) > 0;
}

// Stores the other plane properties. A mirrored shape's product of area
// changes sign.
void StorePlane(TProfil& p, const PlaneProperties& q, bool mirrors = false) {
  // The centroid goes back to mm, so an ex of 2.5 cm is stored as 25. MassArea takes the computed
  // area and replaces any catalogue figure. Only L, Z and D pass `mirrors`; for the others the
  // Mirrored flag leaves InertiaXY alone.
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
  // Both flanges with their fillets must fit in the height, and the web with two fillets in each
  // flange width. A sum equal to the limit passes: t = t' = 10 and vy = 8 need a height of at
  // least 36. A failure here returns before the profile is changed.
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
  // S has no fillets to fit, so only the plates themselves are compared.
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
  // Each flange of a Z leaves the web on one side only, so the width has to hold one web and one
  // fillet, while the height holds two of each.
  if (Sign5(2 * Flange + 2 * FilletY - Height) > 0 || Sign5(Web + FilletX - Width) > 0) return false;
  SetDimensionName(true, Height, Width);
  const PlaneProperties q = sections::PropertiesOfZ(Cm(*this).Plane(), TermOrder::kDesignModule);
  if (!PositiveArea(*this, q)) return false;
  StorePlane(*this, q, true);
  return PropertiesFinite();
}

bool TProfilH::CalcProperties() {
  // Two walls share the width here: Web 5 and FilletX 5 need a Width of at least 20.
  if (Sign5(2 * Flange + 2 * FilletY - Height) > 0 || Sign5(2 * Web + 2 * FilletX - Width) > 0) return false;
  SetDimensionName(true, Height, Width);
  const PlaneProperties q = sections::PropertiesOfH(Cm(*this).Plane(), TermOrder::kDesignModule);
  if (!PositiveArea(*this, q)) return false;
  StorePlane(*this, q);
  return PropertiesFinite();
}

bool TProfilR::CalcProperties() {
  // Web is the wall and Height the outer diameter, so a wall of exactly half the diameter still
  // passes.
  if (Sign5(2 * Web - Height) > 0) return false;
  SetDimensionName(true, Height, Web);
  const PlaneProperties q = sections::PropertiesOfR(Cm(*this).Plane());
  if (!PositiveArea(*this, q)) return false;
  // Cleared only once the area is accepted; a rejected R keeps its old values.
  Flange = FilletX = FilletY = 0;
  StorePlane(*this, q);
  return PropertiesFinite();
}

bool TProfilK::CalcProperties() {
  // K computes nothing: its properties must already be filled in, and this only validates them.
  // Lip and RootRadius may be zero, but Height, Width and Web must be positive. The finite test
  // comes first because a NaN would slip through the `v < 0` comparison.
  for (const double v : {Height, Width, Web, Lip, RootRadius})
    if (!std::isfinite(v) || v < 0) return false;
  if (Sign5(Height) <= 0 || Sign5(Width) <= 0 || Sign5(Web) <= 0) return false;
  if (Sign5(2 * Web - Height) > 0 || Sign5(Web - Width) > 0) return false;
  return Sign5(Area) > 0 && PropertiesFinite();
}

bool TProfilB::CalcProperties() {
  // No wall or fillet has to fit inside this shape, so rejection is left to the area and the
  // closing finite test.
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

using sections::StabilityConstants;

// The mean thickness of an I's flange: the slope counts when the fillet
// triangle spans more than half the outstand. Not computable when s = g.
bool MeanFlangeI(double s, double g, double t, double vx, double vy, double& mean) {
  // Guards the division below; on false `mean` is left as it was. In cm, s = 10 and g = 0.6 with
  // vx = 4.7 give a ratio of 1, so the slope counts, while vx = 1 gives 0.21 and t is kept.
  if (IsZero(s - g)) return false;
  mean = 2 * vx / (s - g) > 0.5 ? sections::SlopingFlange(t, s, g, vy) : t;
  return true;
}

// Stores the shear centre and the warping, torsion and monosymmetry
// constants.
void StoreConstants(TProfil& p, const StabilityConstants& k) {
  // PolarRadius and ParamBy are missing on purpose: FinishThinWalled derives them from the values
  // stored here, so it must run afterwards.
  p.ShearCentre = k.ys;
  p.Warping = k.jw;
  p.Torsion = k.jt;
  p.Monosymmetry = k.rx;
}

// Shared by I and S; the castellated term and the rolled factor only for I.
// False when a divisor is zero.
bool ThinWalledI(TProfil& p, bool rolledTerms) {
  const Cm c(p);
  double t1 = c.t, tt2 = c.t2;
  const bool flanges = MeanFlangeI(c.s, c.g, c.t, c.vx, c.vy, t1) && MeanFlangeI(c.s2, c.g, c.t2, c.vx, c.vy, tt2);
  // If either flange fails, both fall back to their nominal thickness, so the mean fields below
  // never mix a corrected value with an uncorrected one.
  if (!flanges) t1 = c.t, tt2 = c.t2;
  p.MeanFlange = t1 * 10;
  p.MeanFlange2 = tt2 * 10;
  const bool unequal = !IsZero(c.s - c.s2) || !IsZero(c.t - c.t2);
  const StabilityConstants k = sections::TwoFlangeConstants(c.Plane(), t1, tt2, c.ey, p.InertiaX, p.InertiaY, unequal,
                                                            TermOrder::kDesignModule);
  // The routine's divisor matters only for unequal flanges. Returning before StoreConstants
  // discards the results, so p keeps the zeros from BaseThinWalled.
  if (!flanges || IsZero(p.InertiaY) || IsZero(p.InertiaX) || (unequal && IsZero(k.divisor))) return false;
  StoreConstants(p, k);
  if (rolledTerms) {
    // The factor comes before the subtraction, so the opening's term is not scaled: a torsion of
    // 50 becomes 60, and with c.g = 1 and c.c = 6 the term takes off 4, leaving 56.
    if (p.Production == kProductionRolled) p.Torsion *= 1.2;
    // The web strip of the opening carries no torsion.
    if (Sign5(p.Castellation) > 0) p.Torsion -= Cube(c.g) * (2 * c.c) / 3;
  }
  return true;
}

// Channel and hat: the shear centre from the web centreline and the open
// section's constants. False when a divisor is zero.
bool ThinWalledChannel(TProfil& p, bool rolled) {
  const Cm c(p);
  double t1 = c.t;
  // A channel flange stands out on one side only, so vx is compared with the full outstand,
  // without the factor 2 used for I. When s equals g the nominal thickness is kept and the
  // calculation goes on.
  if (!IsZero(c.s - c.g) && c.vx / (c.s - c.g) > 0.5) t1 = sections::ChannelFlange(c.t, c.h, c.s, c.g, c.vy);
  p.MeanFlange = p.MeanFlange2 = t1 * 10;
  const StabilityConstants k =
      sections::ChannelConstants(c.Plane(), t1, c.ex, p.InertiaY, rolled, TermOrder::kDesignModule);
  if (IsZero(k.divisor) || IsZero(p.InertiaY)) return false;
  StoreConstants(p, k);
  return true;
}

}  // namespace

void TProfil::FinishThinWalled(bool computable) {
  if (!computable) {
    ThinWalledNotComputable();
    return;
  }
  ThinWalledComputable = true;
  // With no positive area PolarRadius keeps the 0 set by BaseThinWalled. ParamBy needs the final
  // ShearCentre and Monosymmetry: 3 and 4 give 1.
  if (Sign5(Area) > 0) PolarRadius = sections::PolarRadiusAboutShearCentre(ShearCentre, Area, InertiaX, InertiaY);
  ParamBy = ShearCentre - Monosymmetry / 2;
}

void TProfilI::CalcThinWalledProperties() {
  BaseThinWalled();
  // The argument is evaluated before the call, so the constants are stored by the time
  // FinishThinWalled reads them. The inertias must already be set, normally by CalcProperties.
  FinishThinWalled(ThinWalledI(*this, true));
}

void TProfilS::CalcThinWalledProperties() {
  BaseThinWalled();
  FinishThinWalled(ThinWalledI(*this, false));
}

void TProfilU::CalcThinWalledProperties() {
  BaseThinWalled();
  // For a cold-formed U the `||` skips ThinWalledChannel: the constants stay 0 yet count as
  // computable, and PolarRadius is still derived.
  FinishThinWalled(Production == kProductionColdFormed || ThinWalledChannel(*this, Production == kProductionRolled));
}

void TProfilK::CalcThinWalledProperties() {
  BaseThinWalled();
  FinishThinWalled(ThinWalledChannel(*this, false));
}

void TProfilT::CalcThinWalledProperties() {
  BaseThinWalled();
  const Cm c(*this);
  double t1 = c.t;
  if (!IsZero(c.s - c.g) && 2 * c.vx / (c.s - c.g) > 0.5) t1 = sections::SlopingFlange(c.t, c.s, c.g, c.vy);
  // Only the first mean thickness is replaced, since a T has one flange; MeanFlange2 keeps the
  // value from BaseThinWalled.
  MeanFlange = t1 * 10;
  if (IsZero(InertiaX)) return FinishThinWalled(false);
  StoreConstants(*this, sections::TeeConstants(c.Plane(), t1, c.ey, InertiaX, InertiaY, TermOrder::kDesignModule));
  if (Production == kProductionRolled) Torsion *= 1.2;
  FinishThinWalled(true);
}

void TProfilL::CalcThinWalledProperties() {
  BaseThinWalled();
  if (Production != kProductionColdFormed) {
    const Cm c(*this);
    const StabilityConstants k = sections::AngleConstants(c.Plane(), c.ex, c.ey);
    // Warping and Monosymmetry stay 0 for an angle, so ParamBy comes out equal to ShearCentre. A
    // cold-formed L skips this block and keeps zeros throughout.
    ShearCentre = k.ys;
    Torsion = k.jt;
  }
  FinishThinWalled(true);
}

void TProfilZ::CalcThinWalledProperties() {
  BaseThinWalled();
  if (Production != kProductionColdFormed) {
    // A zero area has to be caught before it is handed to the routine. ShearCentre and
    // Monosymmetry are not set for a Z, so ParamBy is 0.
    if (IsZero(Area)) return FinishThinWalled(false);
    const StabilityConstants k = sections::ZedConstants(Cm(*this).Plane(), Area, TermOrder::kDesignModule);
    Warping = k.jw;
    Torsion = k.jt;
  }
  FinishThinWalled(true);
}

void TProfilH::CalcThinWalledProperties() {
  BaseThinWalled();
  const Cm c(*this);
  double t1 = c.t;
  // Each wall's fillet is measured against half the clear width: s = 10, g = 0.5 and vx = 3 give
  // 0.67, so the slope counts. The second guard covers walls that meet in the middle, where the
  // divisor would be zero.
  if (!IsZero(c.s - c.g) && !IsZero(c.s / 2 - c.g) && c.vx / (c.s / 2 - c.g) > 0.5) {
    t1 = sections::HollowFlange(c.t, c.h, c.s, c.g, c.vy);
  }
  MeanFlange = MeanFlange2 = t1 * 10;
  FinishThinWalled(true);
}

void TProfilR::CalcThinWalledProperties() {
  // BaseThinWalled sets both mean thicknesses from Flange, which CalcProperties has zeroed for R,
  // so they are saved and put back.
  const double t1 = MeanFlange, t2 = MeanFlange2;
  BaseThinWalled();
  MeanFlange = t1;
  MeanFlange2 = t2;
  FinishThinWalled(true);
}

void TProfilB::CalcThinWalledProperties() {
  BaseThinWalled();
  // These fields are in mm like the dimensions, so the sides are copied without conversion; only
  // the torsion routine gets cm.
  MeanFlange = Width;
  MeanFlange2 = Height;
  Torsion = sections::RectangleTorsion(Cm(*this).Plane(), TermOrder::kDesignModule);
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
  // The material is numbered from 1 for the reader, hence the + 1 on the list index.
  text += F(3, 0, list.IndexOf(Material) + 1);
  text += "  ";
  text += Material ? Material->FNazwa : std::string();
  if (Area < 0) text += "\tOtwór";
  text += "\n\r";

  text += "Położenie:\tx=" + F(9, 1, Position.X) + "  y=" + F(9, 1, Position.Y) + "  fi=" + F(8, 2, Angle);
  if (Mirrored) text += "\tSymetria";
  text += "\r\n";

  // A user-defined profile shows the flange as entered. The others show MeanFlange, so
  // CalcThinWalledProperties must have run before this text is made.
  text += "Wymiary:\th=" + F(7, 1, Height) + "  g=" + F(7, 1, Web) + "  s=" + F(7, 1, Width) + "  t=" +
          F(7, 1, Production == kProductionUserDefined ? Flange : MeanFlange);
  // A difference in either width or thickness prints both values of the second flange; t' is
  // Flange2 itself, not its mean.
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
  // ys, rx and by are left out when zero, so they vanish for a profile whose values were not
  // computable, while is, Jω and Jt then show the dash.
  if (!IsZero(ShearCentre)) text += "  ys=" + F(7, 1, ShearCentre);
  text += "  is=" + g(7, 1, PolarRadius) + "  Jω=" + g(9, 1, Warping) + "  Jt=" + g(9, 1, Torsion);
  if (!IsZero(Monosymmetry)) text += "  rx=" + F(7, 1, Monosymmetry);
  if (!IsZero(ParamBy)) text += "  by=" + F(7, 1, ParamBy);
  text += "\r\n";
  return text;
}

}  // namespace designmodule
