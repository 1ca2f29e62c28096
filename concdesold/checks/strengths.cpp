/*
 * Turns the material indices and factors of a design record into strengths, the limit relative
 * depth and the anchorage length. Three lookups resolve the indices against the context's material
 * lists, and the strength getters read one library value through them, some scaling it by factors
 * of the record. The two table lookups take a steel class row, found from the steel's class name,
 * and an Rbk band. Nothing is cached here, so the calls need no set order.
 */
#include "concdesold/checks/strengths.h"

#include <array>
#include <cctype>
#include <string>

#include "framecalc/sections/material.h"

namespace concdesold {

namespace fs = framecalc::sections;

namespace {

// The position of a name is its row in both tables below, so names and rows must be reordered
// together. The tables have a sixth row for names not listed here.
constexpr std::array<const char*, 5> kSteelClassNames{"A-0", "A-I", "A-II", "A-III", "A-IIIN"};

// ξgr by steel class (rows) and Rbk band (≤ 18.6, below 29.2, from 29.2 on).
// A-0 and A-I in the strongest band follow the table's pattern: 0.05 less a
// band and a class group.
constexpr std::array<std::array<double, 3>, 6> kKsiGr{{
    {0.65, 0.60, 0.55},
    {0.65, 0.60, 0.55},
    {0.60, 0.55, 0.50},
    {0.60, 0.55, 0.50},
    {0.55, 0.50, 0.45},
    {0.50, 0.45, 0.40},
}};

// Anchorage as a multiple of d by steel class and Rbk band (≤ 11, below 15,
// 15, above 15); 0 keeps the basic 250 mm.
constexpr double kBasicAnchorage = 250;  // mm
constexpr std::array<std::array<double, 4>, 6> kAnchorageMultiple{{
    {50, 40, 35, 30},
    {50, 40, 35, 30},
    {0, 45, 40, 35},
    {0, 45, 40, 35},
    {0, 0, 45, 40},
    {0, 0, 0, 0},
}};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter because toupper is undefined for negative char values other than EOF.
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

// The reference points at the object in the context's list, so it must not outlive that material.
const fs::TBeton84Mat& Concrete84(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return *context.Materials.Concretes.at(design.ConcreteIndex);
}

const fs::TStalZbr84Mat& MainSteel84(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return *context.Materials.Steels.at(design.SteelIndex);
}

const fs::TStalZbr84Mat& StirrupSteel84(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return *context.Materials.Steels.at(design.StirrupSteelIndex);
}

// The gb factors are divisors and must not be zero.
double ConcreteFactorKb(const rcdesign::ZelbetRecord& d) {
  return d.FactorMb1 * d.FactorMb2 * d.FactorMb3 * d.FactorMb4 / d.FactorGb1 / d.FactorGb2 / d.FactorGb3;
}

double BetonRbk(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return Concrete84(design, context).FRbk;
}
double BetonRbzk(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return Concrete84(design, context).FRbzk;
}
double BetonRbo(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return Concrete84(design, context).FRb;
}
double BetonRb(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return Concrete84(design, context).FRb * ConcreteFactorKb(design);
}
double BetonRbz(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return Concrete84(design, context).FRbz * ConcreteFactorKb(design);
}
double BetonRbb(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return Concrete84(design, context).FRbb * ConcreteFactorKb(design);
}
double BetonRbbz(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return Concrete84(design, context).FRbbz * ConcreteFactorKb(design);
}
double StalRak(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return MainSteel84(design, context).FRak;
}
double StalRa(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return MainSteel84(design, context).FRa * (design.FactorMa1 * design.FactorMa2 * design.FactorMa3);
}
double StalRaStrzemion(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  // Stirrups carry a further 0.8 beside the ma factors: with all of them 1, Ra 190 gives 152 MPa.
  return StirrupSteel84(design, context).FRa * (0.8 * design.FactorMa1 * design.FactorMa2 * design.FactorMa3);
}

int SteelClassIndex(std::string_view className) {
  for (std::size_t i = 0; i < kSteelClassNames.size(); ++i) {
    if (EqualIgnoringCase(className, kSteelClassNames[i])) return static_cast<int>(i);
  }
  // Row 5 is valid in both tables, so an unknown name such as "34GS" still gets values: its
  // anchorage is 250 mm in every band.
  return 5;
}

// The class indexes the table unchecked and must be 0 to 5, as SteelClassIndex returns. Class 2
// with Rbk 16.7 falls in band 0 and gives 0.60.
double KsiGrFor(int steelClass, double rbk) {
  int band = 2;
  if (FloatSign(rbk - 18.6) <= 0) {
    band = 0;
  } else if (FloatSign(rbk - 29.2) < 0) {
    band = 1;
  }
  return kKsiGr[static_cast<std::size_t>(steelClass)][static_cast<std::size_t>(band)];
}

double ComputeKsiGr(const rcdesign::ZelbetRecord& design, const DesignContext& context) {
  return KsiGrFor(SteelClassIndex(MainSteel84(design, context).FKlasa), BetonRbk(design, context));
}

double AnchorageLengthFor(int steelClass, double rbk, double d) {
  int band = 3;
  if (FloatSign(rbk - 11) <= 0) {
    band = 0;
  } else if (FloatSign(rbk - 15) < 0) {
    band = 1;
  } else if (FloatSign(rbk - 15) == 0) {
    band = 2;
  }
  const double multiple = kAnchorageMultiple[static_cast<std::size_t>(steelClass)][static_cast<std::size_t>(band)];
  // The basic length does not depend on d: class 2 with Rbk 11 gives 0.25 m for a bar of any
  // diameter.
  const double length = multiple > 0 ? multiple * d : kBasicAnchorage;
  return length / 1000;
}

double BarAnchorageLength(const rcdesign::ZelbetRecord& design, const DesignContext& context, double d) {
  return AnchorageLengthFor(SteelClassIndex(MainSteel84(design, context).FKlasa), BetonRbk(design, context), d);
}

}  // namespace concdesold
