/*
 * Turns the concrete and steels a record selects by index into design strengths, computed afresh
 * on each call. The index is looked up in the context's material lists, the design situation picks
 * the partial factor, and the concrete's characteristic strength is divided by it, rounded to 0.1
 * MPa and then multiplied by a member factor. Plain and reinforced concrete take different partial
 * factors, so the record's bar groups influence the concrete strengths too. Anchorage length
 * combines the steel's design strength with a bond strength from a stepped table.
 */
#include "rcdesign/model/strengths.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

#include "designkernel/property_functions.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace rcdesign {

namespace fs = framecalc::sections;

namespace {

template <class T>
const T& MaterialAt(const std::vector<const T*>& list, int index) {
  // The sign is tested before the cast, since a negative int would become a huge size_t. A null
  // entry throws the same exception as a bad index.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size() || list[static_cast<std::size_t>(index)] == nullptr) {
    throw std::out_of_range("material index outside the list");
  }
  return *list[static_cast<std::size_t>(index)];
}

// v rounded to 0.1 MPa, halves to even.
double RoundToTenth(double v) { return designkernel::RoundHalfEven(10 * v) / 10; }

// The small-section factor of one profile, or 0 when the profile is not small.
double SmallSectionFactor(const fs::TProfil& profile) {
  const double area = profile.FPole;
  // An area of exactly 900 still counts as small, a least dimension of exactly 250 does not. Below
  // 400 the factor falls with the root of the area and joins 0.85 without a jump: an area of 225
  // gives 0.85 × 0.75 = 0.6375.
  if (FloatSign(area - 900) > 0 || FloatSign(SmallestProfileDimension(profile) - 250) >= 0) return 0;
  double factor = 0.85;
  if (FloatSign(area - 400) < 0) factor = 0.85 * std::sqrt(area / 400);
  return factor;
}

const fs::TProfil* FirstProfile(const fs::TPrzekroj* section) {
  if (section == nullptr || section->Profiles.empty()) return nullptr;
  return section->Profiles.front().get();
}

}  // namespace

const fs::TBetonMat& DesignConcrete(const ZelbetRecord& record, const DesignContext& context) {
  return MaterialAt(context.Materials.Concretes, record.ConcreteIndex);
}
const fs::TStalZbrMat& MainSteel(const ZelbetRecord& record, const DesignContext& context) {
  return MaterialAt(context.Materials.Steels, record.SteelIndex);
}
const fs::TStalZbrMat& StirrupSteel(const ZelbetRecord& record, const DesignContext& context) {
  return MaterialAt(context.Materials.Steels, record.StirrupSteelIndex);
}

double ConcreteFck(const ZelbetRecord& record, const DesignContext& context) {
  return DesignConcrete(record, context).FFck;
}
double ConcreteFctk(const ZelbetRecord& record, const DesignContext& context) {
  return DesignConcrete(record, context).FFctk;
}
double MainSteelFyk(const ZelbetRecord& record, const DesignContext& context) {
  return MainSteel(record, context).FFyk;
}
double MainSteelFyd(const ZelbetRecord& record, const DesignContext& context) {
  const fs::TStalZbrMat& steel = MainSteel(record, context);
  // A situation other than 0 and 1 has γs 0, so it falls to fyk here, while the concrete strengths
  // that use γc become 0.
  return SteelGammaS(record) > 1 ? steel.FFyd : steel.FFyk;
}
double StirrupSteelFyd(const ZelbetRecord& record, const DesignContext& context) {
  const fs::TStalZbrMat& steel = StirrupSteel(record, context);
  return SteelGammaS(record) > 1 ? steel.FFyd : steel.FFyk;
}

bool IsPlainConcrete(const ZelbetRecord& record, const DesignContext& context) {
  // Adding the first bar group turns this false, which lowers γc from 1.8 to 1.5 in situation 0.
  return record.BarGroups.empty() && context.Options.InitialRatioFa == 0 && context.Options.InitialRatioFac == 0;
}

double ConcreteGammaC(const ZelbetRecord& record, const DesignContext& context) {
  const bool plain = IsPlainConcrete(record, context);
  switch (record.DesignSituation) {
    case 0: return plain ? 1.8 : 1.5;
    case 1: return plain ? 1.6 : 1.3;
    default: return 0;
  }
}

double SteelGammaS(const ZelbetRecord& record) {
  switch (record.DesignSituation) {
    case 0: return 1.15;
    case 1: return 1.0;
    default: return 0;
  }
}

// The power is taken as exp of a log. For fck 20: 3 × 7.37 = 22.1, rounded to 22, gives 2.2 MPa.
double FctmFromFck(double fck) { return designkernel::RoundHalfEven(3 * std::exp(2.0 / 3.0 * std::log(fck))) / 10; }

double Fctm(const fs::TBetonMat& concrete) { return FctmFromFck(concrete.FFck); }

double SmallestProfileDimension(const fs::TProfil& profile) {
  double result = profile.Fh;
  // A dimension of 2 mm or less is not a dimension of this shape.
  auto take = [&result](double dimension) {
    if (dimension > 2) result = std::min(result, dimension);
  };
  switch (profile.FKsztalt) {
    case 'B':
    case 'D':
      take(profile.Fs);
      break;
    case 'H':
    case 'L':
    case 'S':
    case 'T':
    case 'U':
    case 'Z':
      take(profile.Fg);
      take(profile.Fs);
      take(profile.Ft);
      break;
    case 'I':
      take(profile.Fg);
      take(profile.Fs);
      take(profile.Fs2);
      take(profile.Ft);
      take(profile.Ft2);
      break;
    case 'R':
      // Round: the wall thickness, unless it comes within 2 mm of the radius, when the section
      // counts as solid and the diameter is used. Height 400 with Fg 150 gives 150, with Fg 200
      // gives 400.
      result = profile.Fg < profile.Fh / 2 - 2 ? profile.Fg : profile.Fh;
      break;
    default:
      break;
  }
  return result;
}

double ConcreteStrengthFactor(const ZelbetRecord& record, const DesignContext& context) {
  double factor = record.ExceptionalElement != 0 ? 0.85 : 1.0;
  // Compression is negative here. A member without axial force fails the first test and keeps the
  // factor chosen above.
  const MemberData& member = context.Member;
  // Only a member compressed over its whole length.
  if (!(FloatSign(member.AxialMin) < 0 && FloatSign(member.AxialMax) <= 0)) return factor;
  const fs::TProfil* start = FirstProfile(member.StartSection);
  if (start != nullptr) {
    // A result of 0 means the profile is not small and leaves the factor as it was.
    if (const double f = SmallSectionFactor(*start); f > 0) factor = f;
  }
  const fs::TProfil* end = FirstProfile(member.EndSection);
  if (end != nullptr && end != start) {
    if (const double f = SmallSectionFactor(*end); f > 0) factor = f;
  }
  return factor;
}

double ConcreteFcd(const ZelbetRecord& record, const DesignContext& context) {
  const double gamma = ConcreteGammaC(record, context);
  if (gamma == 0) return 0;
  // Rounding comes before the factor, so the result can carry more decimals: 20 / 1.5 gives 13.3,
  // and times 0.85 gives 11.305.
  return RoundToTenth(ConcreteFck(record, context) / gamma) * ConcreteStrengthFactor(record, context);
}

double PlainConcreteFcd(const ZelbetRecord& record, const DesignContext& context) {
  // γ is chosen without looking at the bars. A situation other than 0 and 1 leaves it at 1.0, so
  // the result is a strength and not 0.
  double gamma = 1.0;
  if (record.DesignSituation == 0) gamma = 1.8;
  if (record.DesignSituation == 1) gamma = 1.6;
  return RoundToTenth(ConcreteFck(record, context) / gamma) * ConcreteStrengthFactor(record, context);
}

double ConcreteFctdFactor(const ZelbetRecord& record) { return record.ExceptionalElement != 0 ? 0.85 : 1.0; }

double ConcreteFctd(const ZelbetRecord& record, const DesignContext& context) {
  const double gamma = ConcreteGammaC(record, context);
  if (gamma == 0) return 0;
  return RoundToTenth(ConcreteFctk(record, context) / gamma) * ConcreteFctdFactor(record);
}

double RoundDiameterUp(double d) { return std::max(designkernel::RoundHalfEven(std::fabs(d)), 10.0); }

double BondStrength(double classNumber, bool smooth) {
  struct Row {
    double Below;
    double Smooth;
    double Ribbed;
  };
  static constexpr Row kRows[] = {{20, 0.8, 1.6}, {25, 1.0, 2.0}, {30, 1.1, 2.3}, {37, 1.2, 2.7},
                                  {45, 1.3, 3.0}, {50, 1.4, 3.4}, {55, 1.5, 3.7}, {60, 1.6, 4.0}};
  // The first match wins, so the rows must stay in ascending order. Bounds are exclusive: class 25
  // passes the row of 25 and takes 2.3 for ribbed bars from the row of 30.
  for (const Row& row : kRows) {
    if (FloatSign(classNumber - row.Below) < 0) return smooth ? row.Smooth : row.Ribbed;
  }
  return smooth ? 1.7 : 4.3;
}

bool IsSmoothSteel(const fs::TStalZbrMat& steel) {
  std::string name = steel.FKlasa;
  // tolower needs a value in the unsigned char range, and a plain char can be negative.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name == "a-0" || name == "a-i";
}

double AnchorageLength(const ZelbetRecord& record, const DesignContext& context, double d) {
  const double lmin = std::max(d / 100, 0.1);
  const bool smooth = IsSmoothSteel(MainSteel(record, context));
  const double fbd = BondStrength(DesignConcrete(record, context).FFcCube, smooth);
  // d/4 · fyd/fbd is in mm, and the 4000 also turns it into m: ⌀20 with 310 and 2.3 MPa gives
  // 0.674 m, above the minimum of ten diameters, 0.2 m.
  return std::max(d * MainSteelFyd(record, context) / fbd / 4000, lmin);
}

}  // namespace rcdesign
