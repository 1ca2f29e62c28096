#include "framecalc/sections/section.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <string_view>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::sections {
namespace {

using kernel::FloatSign;

constexpr double kBig = 1e20;
constexpr double kDeg = std::numbers::pi / 180;

double Sq(double v) { return v * v; }

double ModulusOf(const TMaterial* m) { return m ? m->FE : 0; }
double DensityOf(const TMaterial* m) { return m ? m->FGestosc : 0; }
double AlfaTOf(const TMaterial* m) { return m ? m->FAlfaT : 0; }
double StrengthOf(const TMaterial* m) { return m ? m->FRo : 0; }
int NumberOf(const TMaterial* m) { return m ? m->FNumer : 0; }

// A section without a usable reference modulus counts every profile alike.
double ModularRatio(const TMaterial* m, double e0) { return e0 > 0 ? ModulusOf(m) / e0 : 1; }

// The placed outline of a profile.
TOutline Placed(TProfil& p) {
  TOutline o;
  p.GetOutline(o);
  p.PlaceOutline(o);
  return o;
}

std::span<kernel::PointF> AllPoints(TOutline& o) { return {o.P.data() + 1, static_cast<std::size_t>(o.N)}; }

// The profile's own second moments turned by its angle to the section axes.
struct Turned {
  double Jxi, Jeta, Dxieta;
};

Turned TurnedMoments(const TProfil& p) {
  const double phi = p.Ffi * kDeg;
  const double m = (p.FJx + p.FJy) / 2;
  const double d = (p.FJx - p.FJy) / 2;
  const double c2 = std::cos(2 * phi);
  const double s2 = std::sin(2 * phi);
  return {m + d * c2 + p.FDxy * s2, m - d * c2 - p.FDxy * s2, p.FDxy * c2 - d * s2};
}

kernel::PointF Rotated(kernel::PointF p, double angleDeg) {
  kernel::RotatePointsF(std::span<kernel::PointF>(&p, 1), 0, 0, angleDeg);
  return p;
}

}  // namespace

double ProfilOrdTop(const TProfil& profile) { return profile.FReserved[kProfilOrdTop]; }
double ProfilOrdBottom(const TProfil& profile) { return profile.FReserved[kProfilOrdBottom]; }
kernel::PointF ProfilFibreTop(const TProfil& profile) {
  return {profile.FReserved[kProfilFibreTopXi], profile.FReserved[kProfilFibreTopEta]};
}
kernel::PointF ProfilFibreBottom(const TProfil& profile) {
  return {profile.FReserved[kProfilFibreBottomXi], profile.FReserved[kProfilFibreBottomEta]};
}

// --- TPrzekroj ---

TPrzekroj::TPrzekroj() : Material(MaterialList().FindMaterial(2, "", 0, false)) {}

TPrzekroj::TPrzekroj(const TPrzekroj& other) { *this = other; }

TPrzekroj& TPrzekroj::operator=(const TPrzekroj& other) {
  if (this == &other) return *this;
  TProfilList profiles;
  profiles.reserve(other.Profiles.size());
  for (const auto& p : other.Profiles) profiles.push_back(p->Clone());
  TSpawList welds;
  welds.reserve(other.Welds.size());
  for (const auto& w : other.Welds) welds.push_back(w->Clone());

  Kind = other.Kind;
  Jx = other.Jx;
  Jy = other.Jy;
  Dxy = other.Dxy;
  J1 = other.J1;
  J2 = other.J2;
  JBend = other.JBend;
  Alfa = other.Alfa;
  Area = other.Area;
  Mass = other.Mass;
  Xc = other.Xc;
  Yc = other.Yc;
  NeutralAngle = other.NeutralAngle;
  FibreTop = other.FibreTop;
  FibreBottom = other.FibreBottom;
  OrdTop = other.OrdTop;
  OrdBottom = other.OrdBottom;
  W1Top = other.W1Top;
  W1Bottom = other.W1Bottom;
  W2Left = other.W2Left;
  W2Right = other.W2Right;
  MinX = other.MinX;
  MaxX = other.MaxX;
  MaxY = other.MaxY;
  MinY = other.MinY;
  XiMin = other.XiMin;
  XiMax = other.XiMax;
  EtaMax = other.EtaMax;
  EtaMin = other.EtaMin;
  Jw = other.Jw;
  Jt = other.Jt;
  Xs = other.Xs;
  Ys = other.Ys;
  Rx = other.Rx;
  Ry = other.Ry;
  SymX = other.SymX;
  SymY = other.SymY;
  SymC = other.SymC;
  ThinWalledError = other.ThinWalledError;
  E0 = other.E0;
  AlfaT = other.AlfaT;
  AlfaTOffset = other.AlfaTOffset;
  AlfaTCurvature = other.AlfaTCurvature;
  AlfaTBending = other.AlfaTBending;
  Profiles = std::move(profiles);
  MultiMaterial = other.MultiMaterial;
  Material = other.Material;
  Name = other.Name;
  ChainX = other.ChainX;
  ChainY = other.ChainY;
  Welds = std::move(welds);
  return *this;
}

TPrzekroj::~TPrzekroj() { ClearDimensionChains(); }

std::unique_ptr<TPrzekroj> TPrzekroj::Clone() const { return std::make_unique<TPrzekroj>(*this); }

void TPrzekroj::ClearDimensionChains() {
  ChainX.clear();
  ChainY.clear();
}

bool TPrzekroj::CalcProperties(bool Weighted) {
  // 1
  Jx = Jy = Dxy = J1 = J2 = JBend = Alfa = Area = Mass = Xc = Yc = NeutralAngle = 0;
  FibreTop = FibreBottom = {};
  OrdTop = OrdBottom = 0;
  MinX = MaxX = MaxY = MinY = 0;
  AlfaT = AlfaTOffset = AlfaTCurvature = AlfaTBending = 0;
  MultiMaterial = false;

  // 2, 3
  if (!Profiles.empty() &&
      std::none_of(Profiles.begin(), Profiles.end(), [this](const auto& p) { return p->FMaterial == Material; })) {
    Material = Profiles.front()->FMaterial;
  }
  E0 = ModulusOf(Material);

  const auto ratio = [&](const TProfil& p) { return Weighted ? ModularRatio(p.FMaterial, E0) : 1.0; };

  // 4
  double sx = 0;
  double sy = 0;
  for (const auto& p : Profiles) {
    if (p->FMaterial != Material) MultiMaterial = true;
    const double n = ratio(*p);
    Area += n * p->FPole;
    sx += n * p->FPole * p->Fx / 10;
    sy += n * p->FPole * p->Fy / 10;
    Mass += p->FPole2 * DensityOf(p->FMaterial) * 0.0001;
  }
  // 5
  if (FloatSign(Area) <= 0) return false;
  // 6
  Xc = sx / Area;
  Yc = sy / Area;
  Jx = Jy = Dxy = 0;
  // 7
  if (MoveSectionToCentroid()) {
    for (const auto& p : Profiles) {
      p->Fx -= 10 * Xc;
      p->Fy -= 10 * Yc;
    }
    for (const auto& w : Welds) {
      w->X -= 10 * Xc;
      w->Y -= 10 * Yc;
    }
    Xc = Yc = 0;
  }
  // 8
  for (const auto& p : Profiles) {
    const Turned t = TurnedMoments(*p);
    const double n = ratio(*p);
    const double dx = p->Fx / 10 - Xc;
    const double dy = p->Fy / 10 - Yc;
    Jx += n * (p->FPole * dy * dy + t.Jxi);
    Jy += n * (p->FPole * dx * dx + t.Jeta);
    Dxy += n * (p->FPole * dx * dy + t.Dxieta);
  }
  // 9
  if (FloatSign(Jx - Jy) != 0) {
    Alfa = 0.5 * std::atan(-2 * Dxy / (Jx - Jy)) / kDeg;
  } else {
    Alfa = -45.0 * FloatSign(Dxy / ((Jx + Jy) / 2));
  }
  if (FloatSign(Jx - Jy) < 0) {
    if (FloatSign(Alfa) != 0) {
      Alfa -= 90.0 * FloatSign(Alfa);
    } else {
      Alfa = 90;
    }
  }
  // 10
  const double r = std::sqrt(Sq((Jx - Jy) / 2) + Sq(Dxy));
  J1 = (Jx + Jy) / 2 + r;
  J2 = (Jx + Jy) / 2 - r;
  if (FloatSign(J1) <= 0 || FloatSign(J2) <= 0 || FloatSign(Area) <= 0) return false;
  // 11
  const double sa = std::sin(Alfa * kDeg);
  const double ca = std::cos(Alfa * kDeg);
  double jBend1 = J1;
  if (Profiles.size() == 1 && FloatSign(Profiles.front()->Fa) > 0) {
    const TProfil& p = *Profiles.front();
    jBend1 = (2 * p.FJx + p.FKat122) / 3;
  }
  JBend = jBend1 * J2 / (jBend1 * sa * sa + J2 * ca * ca);
  // 12
  if (FloatSign(ca) != 0) {
    NeutralAngle = std::atan(std::sin(-Alfa * kDeg) * J1 / J2 / std::cos(-Alfa * kDeg)) / kDeg;
  } else {
    NeutralAngle = -90;
  }
  // 13: every profile with its modular ratio, whatever Weighted says.
  AlfaT = AlfaTOffset = AlfaTCurvature = AlfaTBending = 0;
  for (const auto& p : Profiles) {
    const double n = ModularRatio(p->FMaterial, E0);
    const double at = AlfaTOf(p->FMaterial);
    const double dy = p->Fy / 10 - Yc;
    const double first = p->FPole * n * at * dy * 1e-6;
    AlfaT += p->FPole * n * at * 0.0001;
    AlfaTOffset += first;
    AlfaTCurvature += first;
    AlfaTBending += (p->FPole * dy * dy + TurnedMoments(*p).Jxi) * n * at * 1e-8;
  }
  AlfaT = AlfaT / Area * 10000;
  AlfaTOffset = AlfaTOffset / Area * 10000;
  AlfaTCurvature = AlfaTCurvature / Jx * 1e8;
  AlfaTBending = AlfaTBending / Jx * 1e8;
  // 14
  OrdTop = -kBig;
  OrdBottom = kBig;
  for (const auto& p : Profiles) {
    if (FloatSign(p->FPole) <= 0) continue;
    TOutline o = Placed(*p);
    kernel::RotatePointsF(AllPoints(o), 10 * Xc, 10 * Yc, -(Alfa + NeutralAngle));
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -minX;
    double largest = -minX;
    double smallest = minX;
    p->GetExtents(o, minX, maxX, largest, smallest);
    OrdTop = std::max(OrdTop, largest);
    OrdBottom = std::min(OrdBottom, smallest);
    largest = largest / 10 - Yc;
    smallest = smallest / 10 - Yc;
    const kernel::PointF top = Rotated({0, largest}, NeutralAngle);
    const kernel::PointF bottom = Rotated({0, smallest}, NeutralAngle);
    p->FReserved[kProfilOrdTop] = largest;
    p->FReserved[kProfilOrdBottom] = smallest;
    p->FReserved[kProfilFibreTopXi] = top.x;
    p->FReserved[kProfilFibreTopEta] = top.y;
    p->FReserved[kProfilFibreBottomXi] = bottom.x;
    p->FReserved[kProfilFibreBottomEta] = bottom.y;
  }
  // 15
  OrdTop = OrdTop / 10 - Yc;
  OrdBottom = OrdBottom / 10 - Yc;
  FibreTop = Rotated({0, OrdTop}, NeutralAngle);
  FibreBottom = Rotated({0, OrdBottom}, NeutralAngle);
  // 16
  MinX = kBig;
  MaxX = -kBig;
  MaxY = -kBig;
  MinY = kBig;
  for (const auto& p : Profiles) {
    const TOutline o = Placed(*p);
    p->GetExtents(o, MinX, MaxX, MaxY, MinY);
  }
  // 17
  XiMin = kBig;
  XiMax = -kBig;
  EtaMax = -kBig;
  EtaMin = kBig;
  for (const auto& p : Profiles) {
    if (FloatSign(p->FPole) <= 0) continue;
    TOutline o = Placed(*p);
    kernel::RotatePointsF(AllPoints(o), 10 * Xc, 10 * Yc, -Alfa);
    p->GetExtents(o, XiMin, XiMax, EtaMax, EtaMin);
  }
  XiMin = XiMin / 10 - Xc;
  XiMax = XiMax / 10 - Xc;
  EtaMax = EtaMax / 10 - Yc;
  EtaMin = EtaMin / 10 - Yc;
  // 18
  W1Top = J1 / EtaMax;
  W1Bottom = J1 / EtaMin;
  W2Left = J2 / XiMin;
  W2Right = J2 / XiMax;
  // 19
  for (const auto& p : Profiles) p->CalcProperties();
  // 20
  E0 *= 1000;
  return true;
}

bool& MoveSectionToCentroid() {
  static bool move = true;
  return move;
}

// --- stresses ---

namespace {

struct FibreSearch {
  const TProfil* top = nullptr;
  const TProfil* bottom = nullptr;
  bool Found() const { return top && FloatSign(ProfilOrdTop(*top) - ProfilOrdBottom(*bottom)) > 0; }
};

// The solid profiles of a material number with the largest and the smallest
// own ordinate; the first found wins a tie.
FibreSearch SearchFibres(const TPrzekroj& section, int materialNumber) {
  FibreSearch found;
  for (const auto& p : section.Profiles) {
    if (FloatSign(p->FPole) <= 0 || NumberOf(p->FMaterial) != materialNumber) continue;
    if (!found.top || ProfilOrdTop(*p) > ProfilOrdTop(*found.top)) found.top = p.get();
    if (!found.bottom || ProfilOrdBottom(*p) < ProfilOrdBottom(*found.bottom)) found.bottom = p.get();
  }
  return found;
}

double RatioTo(double sigma, double strengthKpa) { return strengthKpa != 0 ? sigma / strengthKpa : 0; }

}  // namespace

void CalcSectionStresses(const TPrzekroj& section, int MaterialNumber, double N, double M, double& RatioTop,
                         double& RatioBottom, double& SigmaTop, double& SigmaBottom) {
  RatioTop = RatioBottom = SigmaTop = SigmaBottom = 0;
  if (section.Profiles.empty()) return;
  const double c = std::cos(-section.Alfa * kDeg);
  const double s = std::sin(-section.Alfa * kDeg);
  const auto sigma = [&](kernel::PointF f) {
    return N / section.Area * 10000 - M * 1e6 * (c * f.y / section.J1 - s * f.x / section.J2);
  };

  if (!section.MultiMaterial) {
    const TMaterial* m = section.Profiles.front()->FMaterial;
    if (MaterialNumber != 0 && MaterialNumber != NumberOf(m)) return;
    const double r = StrengthOf(m) * 1000;
    SigmaTop = sigma(section.FibreTop);
    SigmaBottom = sigma(section.FibreBottom);
    RatioTop = RatioTo(SigmaTop, r);
    RatioBottom = RatioTo(SigmaBottom, r);
    return;
  }

  // E0 is in kPa once the properties are complete.
  const auto ratio = [&](const TMaterial* m) { return section.E0 != 0 ? ModulusOf(m) * 1000 / section.E0 : 1; };

  if (MaterialNumber == 0) {
    for (const auto& m : MaterialList().Items()) {
      const FibreSearch f = SearchFibres(section, m->FNumer);
      if (!f.Found()) continue;
      const double n = ratio(m.get());
      const double r = m->FRo * 1000;
      const double s1 = n * sigma(ProfilFibreTop(*f.top));
      const double s2 = n * sigma(ProfilFibreBottom(*f.bottom));
      if (std::fabs(s1) > std::fabs(SigmaTop)) SigmaTop = s1;
      if (std::fabs(RatioTo(s1, r)) > std::fabs(RatioTop)) RatioTop = RatioTo(s1, r);
      if (std::fabs(s2) > std::fabs(SigmaBottom)) SigmaBottom = s2;
      if (std::fabs(RatioTo(s2, r)) > std::fabs(RatioBottom)) RatioBottom = RatioTo(s2, r);
    }
    return;
  }

  const FibreSearch f = SearchFibres(section, MaterialNumber);
  if (!f.Found()) return;
  const TMaterial* m = f.top->FMaterial;
  const double n = ratio(m);
  const double r = StrengthOf(m) * 1000;
  SigmaTop = n * sigma(ProfilFibreTop(*f.top));
  SigmaBottom = n * sigma(ProfilFibreBottom(*f.bottom));
  RatioTop = RatioTo(SigmaTop, r);
  RatioBottom = RatioTo(SigmaBottom, r);
}

// --- tapered bars ---

namespace {

bool SameShapes(const TPrzekroj& a, const TPrzekroj& b) {
  if (a.Profiles.size() != b.Profiles.size()) return false;
  for (std::size_t i = 0; i < a.Profiles.size(); ++i) {
    if (a.Profiles[i]->FKsztalt != b.Profiles[i]->FKsztalt) return false;
  }
  return true;
}

bool FreeSectionUsable(const TPrzekroj& s) {
  if (s.Profiles.size() != 1) return false;
  const TProfil& p = *s.Profiles.front();
  if (std::string_view("BHIKRSTU").find(p.FKsztalt) == std::string_view::npos) return false;
  for (double angle : {0.0, 90.0, -90.0, 180.0, -180.0}) {
    if (std::fabs(p.Ffi - angle) <= 1e-5) return true;
  }
  return false;
}

double Between(double v, double vq, double t) { return v + t * (vq - v); }

}  // namespace

void InterpolateSection(int A, int B, double T) {
  TSectionTable& table = SectionTable();
  if (!table.IsValidNumber(A)) return;
  const TPrzekroj& a = table.At(A);
  const TPrzekroj& b = table.IsValidNumber(B) ? table.At(B) : a;
  // 1
  T = std::min(T, 1.0);
  // 2, 3
  table.SetScratch(nullptr);
  table.SetScratch(std::make_unique<TPrzekroj>());
  TPrzekroj& z = *table.Scratch();
  z.Kind = a.Kind;
  z.Material = a.Material;
  // 4
  for (std::size_t r = 0; r < a.Profiles.size(); ++r) {
    const TProfil& source = *a.Profiles[r];
    // A profile without a counterpart of its shape stays as it is.
    const bool matched = r < b.Profiles.size() && b.Profiles[r]->FKsztalt == source.FKsztalt;
    const TProfil& q = matched ? *b.Profiles[r] : source;
    std::unique_ptr<TProfil> owned =
        NewProfil(static_cast<char>(std::toupper(static_cast<unsigned char>(source.FKsztalt))));
    TProfil& p = *owned;
    p = source;
    z.Profiles.push_back(std::move(owned));
    for (double TProfil::*v : {&TProfil::Fh, &TProfil::Fs, &TProfil::Fc, &TProfil::Fs2, &TProfil::Ft, &TProfil::Ft2,
                               &TProfil::Fg, &TProfil::Fr, &TProfil::Fr1, &TProfil::Fvx, &TProfil::Fvy}) {
      p.*v = Between(p.*v, q.*v, T);
    }
    // 5
    if (p.FRodzaj == kColdFormed) {
      z.ThinWalledError = 0;
      p.Fx = p.Fy = p.Fex = p.Fey = 0;
      CalcThinWalledProps(z, z.ThinWalledError, true);
      if (z.ThinWalledError != 0) {
        p.CheckDimensions();
      } else {
        z.Jx = std::cos(2 * z.Alfa * kDeg) * (z.J1 - z.J2) / 2 + (z.J1 + z.J2) / 2;
        z.Jy = (z.J1 + z.J2) / 2 - std::cos(2 * z.Alfa * kDeg) * (z.J1 - z.J2) / 2;
        if (p.FKsztalt == 'Z') {
          z.Yc = p.Fh / 2 / 10 - z.Yc;
          z.Xc = p.Fr1 / 10 + z.Xc - p.Fg / 2 / 10;
        }
        p.Fex = 10 * z.Xc;
        p.Fey = 10 * z.Yc;
        p.FPole = z.Area;
        p.FJx = z.Jx;
        p.FJy = z.Jy;
        p.FDxy = -std::sqrt(std::fabs(Sq((p.FJx + p.FJy) / 2 - z.J2) - Sq((p.FJx - p.FJy) / 2)));
        p.Fi1 = std::sqrt(std::min(p.FJx, p.FJy) / p.FPole);
      }
    } else {
      if (p.FNazwa.empty() || p.FNazwa.front() != '*') {
        p.FNazwa = "*" + std::string(kernel::Utf8Prefix(p.FNazwa, 13));
      }
      p.FRodzaj = kUserDefined;
      p.CheckDimensions();
    }
    // 6
    p.Fx = Between(p.Fx, q.Fx, T);
    p.Fy = Between(p.Fy, q.Fy, T);
  }
  // 7
  z.CalcProperties(true);
}

bool SectionsCompatible(int A, int B) {
  // 1
  if (A == B) return true;
  const TSectionTable& table = SectionTable();
  if (!table.IsValidNumber(A) || !table.IsValidNumber(B)) return false;
  const TPrzekroj& a = table.At(A);
  const TPrzekroj& b = table.At(B);
  // 2
  if (a.Kind != b.Kind || NumberOf(a.Material) != NumberOf(b.Material)) return false;
  if (a.Profiles.empty() || b.Profiles.empty()) return false;
  // Interpolation walks both lists side by side.
  if (!SameShapes(a, b)) return false;
  const TProfil& pa = *a.Profiles.front();
  const TProfil& pb = *b.Profiles.front();
  if (NumberOf(pa.FMaterial) != NumberOf(pb.FMaterial) || FloatSign(pa.Ffi - pb.Ffi) != 0 ||
      pa.FSymetria != pb.FSymetria) {
    return false;
  }
  // 3
  if (a.Kind >= kSectionSteelFirst && a.Kind <= kSectionSteelLast && pa.FNazwa != pb.FNazwa) return false;
  // 4
  if (a.Kind >= kSectionTimberFirst && a.Kind <= kSectionTimberLast) {
    for (std::size_t i = 0; i < a.Profiles.size(); ++i) {
      if (a.Profiles[i]->FMaterial != b.Profiles[i]->FMaterial) return false;
    }
  }
  // 5
  for (const TPrzekroj* s : {&a, &b}) {
    if (s->Kind == kSectionFree && !FreeSectionUsable(*s)) return false;
  }
  return true;
}

std::string SectionShortName(const TPrzekroj& section) {
  if (section.Profiles.empty()) return {};
  const TProfil& first = *section.Profiles.front();
  for (const auto& p : section.Profiles) {
    if (p->FKsztalt != first.FKsztalt || p->FNazwa != first.FNazwa) return {};
  }
  std::string text;
  if (section.Profiles.size() > 1) text = std::to_string(section.Profiles.size()) + " ";
  text += first.FKsztalt;
  text += " ";
  std::string name = kernel::TrimStr(first.FNazwa);
  if (!name.empty() && name.front() == '*') name.erase(0, 1);
  text += name;
  return std::string(kernel::Utf8Prefix(text, kSectionNameCapacity));
}

void AfterSectionsChanged1() {}
void AfterSectionsChanged2() {}

}  // namespace framecalc::sections
