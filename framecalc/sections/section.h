#pragma once
// The sections library (framecalc/sections): materials (material.h,
// material_list.h: MaterialList()), profiles and their catalogues
// (profile.h, profile_catalogue.h), composite sections and their
// properties (here: TPrzekroj::CalcProperties), the task's section table
// (section_table.h: SectionTable()), their records (section_records.h) and
// drawings (profile_drawing.h); sections_state.h resets it for tests.
//
// A composite cross-section: placed profiles, a reference material, welds and
// the properties computed from them. Units: profile positions, outlines and
// the bounding box in mm; areas cm², centroid, fibres and principal extents
// cm, second moments cm⁴, moduli cm³, angles degrees, stresses kPa.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/weld.h"

namespace framecalc::sections {

class TMaterial;

// Longest section name, characters.
inline constexpr std::size_t kSectionNameCapacity = 20;

// Construction kinds of TPrzekroj::Kind.
inline constexpr std::uint8_t kSectionFree = 0;
inline constexpr std::uint8_t kSectionSteelFirst = 1;
inline constexpr std::uint8_t kSectionSteelLast = 14;
inline constexpr std::uint8_t kSectionTimberFirst = 15;
inline constexpr std::uint8_t kSectionTimberLast = 24;

// The four fibre results that CalcProperties writes into each solid profile
// live in the profile's FReserved values, at these indices (cm): its largest
// and smallest ordinate from the neutral axis, then its top and bottom fibre
// points (ξ, η) in principal axes.
inline constexpr std::size_t kProfilOrdTop = 0;
inline constexpr std::size_t kProfilOrdBottom = 1;
inline constexpr std::size_t kProfilFibreTopXi = 2;
inline constexpr std::size_t kProfilFibreTopEta = 3;
inline constexpr std::size_t kProfilFibreBottomXi = 4;
inline constexpr std::size_t kProfilFibreBottomEta = 5;

double ProfilOrdTop(const TProfil& profile);
double ProfilOrdBottom(const TProfil& profile);
kernel::PointF ProfilFibreTop(const TProfil& profile);
kernel::PointF ProfilFibreBottom(const TProfil& profile);

using TProfilList = std::vector<std::unique_ptr<TProfil>>;
// Empty means the section has no welds.
using TSpawList = std::vector<std::unique_ptr<TSpaw>>;

class TPrzekroj {
 public:
  // TPrzekroj.Create: Kind 0, no profiles, the library's material number 2
  // (nullptr when the library has none), empty name, no chains, no welds.
  TPrzekroj();
  // Deep copies: profiles and welds are cloned, the material is shared
  // (a library object).
  TPrzekroj(const TPrzekroj& other);
  TPrzekroj& operator=(const TPrzekroj& other);
  TPrzekroj(TPrzekroj&&) noexcept = default;
  TPrzekroj& operator=(TPrzekroj&&) noexcept = default;
  virtual ~TPrzekroj();

  virtual std::unique_ptr<TPrzekroj> Clone() const;

  std::uint8_t Kind = kSectionFree;
  double Jx = 0, Jy = 0, Dxy = 0;  // cm⁴, centroidal axes parallel to x, y
  double J1 = 0, J2 = 0;           // principal, J1 >= J2
  double JBend = 0;                // in-plane bending of a bar
  double Alfa = 0;                 // principal axis 1 to x, degrees
  double Area = 0;                 // cm², transformed when weighted
  double Mass = 0;                 // kg/m
  double Xc = 0, Yc = 0;           // cm
  double NeutralAngle = 0;         // from principal axis 1, degrees
  kernel::PointF FibreTop{};       // (ξ, η), cm
  kernel::PointF FibreBottom{};    // (ξ, η), cm
  double OrdTop = 0, OrdBottom = 0;
  double W1Top = 0, W1Bottom = 0, W2Left = 0, W2Right = 0;
  double MinX = 0, MaxX = 0, MaxY = 0, MinY = 0;  // mm
  double XiMin = 0, XiMax = 0, EtaMax = 0, EtaMin = 0;
  // Written by the thin-walled calculation.
  double Jw = 0, Jt = 0, Xs = 0, Ys = 0, Rx = 0, Ry = 0;
  std::uint8_t SymX = 0, SymY = 0, SymC = 0;
  std::int16_t ThinWalledError = 0;
  double E0 = 0;  // MPa while computing, kPa when complete
  double AlfaT = 0, AlfaTOffset = 0, AlfaTCurvature = 0, AlfaTBending = 0;
  TProfilList Profiles;
  bool MultiMaterial = false;
  TMaterial* Material = nullptr;       // an item of MaterialList; not owned
  std::string Name;                    // at most kSectionNameCapacity characters
  std::vector<double> ChainX, ChainY;  // sorted, mm
  TSpawList Welds;

  // Computes every property from the profiles; false when there is no
  // positive area or a principal moment is not positive. Weighted counts
  // each profile by its modulus against the section's; MoveToCentroidFirst
  // shifts the profiles and welds so that the centroid becomes the origin.
  virtual bool CalcProperties(bool Weighted, bool MoveToCentroidFirst);
  // The usual call: the centroid becomes the origin.
  bool CalcProperties(bool Weighted) { return CalcProperties(Weighted, true); }
  virtual void ClearDimensionChains();

  int ProfileCount() const { return static_cast<int>(Profiles.size()); }
  bool HasWelds() const { return !Welds.empty(); }
};

// Normal stresses (kPa) at the two extreme fibres for an axial force N (kN,
// tension positive) and a moment M about x (kNm), and their ratios to the
// material strength. MaterialNumber 0 takes every material.
void CalcSectionStresses(const TPrzekroj& section, int MaterialNumber, double N, double M, double& RatioTop,
                         double& RatioBottom, double& SigmaTop, double& SigmaBottom);
// The model code's name for the same.
inline void SectionStresses(const TPrzekroj& section, int materialNumber, double n, double m, double& ratioTop,
                            double& ratioBottom, double& sigmaTop, double& sigmaBottom) {
  CalcSectionStresses(section, materialNumber, n, m, ratioTop, ratioBottom, sigmaTop, sigmaBottom);
}

// Rebuilds slot 0 of SectionTable as the section at relative position T
// (at most 1) between sections A and B of a tapered bar and computes it.
// Meant for sections that SectionsCompatible accepts; a profile of A without
// a profile of the same shape at its index in B keeps A's dimensions and
// position.
// Nothing happens when A is not a section of the table.
void InterpolateSection(int A, int B, double T);
// The same section handed to the caller, the scratch slot left holding what
// it held (a design run's own working section); null when A is not a
// section of the table.
std::unique_ptr<TPrzekroj> InterpolatedSection(int A, int B, double T);
// True when a bar may run from section A to section B; among other things
// both hold as many profiles, of the same shape index by index.
bool SectionsCompatible(int A, int B);
// "<count> <letter> <name>" when every profile is alike, else empty; at most
// 20 characters.
std::string SectionShortName(const TPrzekroj& section);

// Run in this order by every routine that replaces or renumbers sections.
void AfterSectionsChanged1();
void AfterSectionsChanged2();

// The thin-walled calculation (defined with the thin-walled model): writes
// Jw, Jt, Xs, Ys, Rx, Ry and the symmetry flags, with storeAll also Xc, Yc,
// J1, J2, Alfa and Area. The error code, 0 on success.
[[nodiscard]] std::int16_t CalcThinWalledProps(TPrzekroj& section, bool storeAll);

}  // namespace framecalc::sections
