#pragma once
// rcdesign: the reinforced-concrete code concdes and concdesold share (the
// section model, the member and section solvers, the pictures, the bar layout
// and section window, the link with framecalc); this is its central state.
//
// The state that the section model keeps for the one bar under design: the
// seven lists that live for the whole run, the active load set, the
// materials and options the computations read, the member's data and the
// current outline. One object, owned by the program; tests make their own.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rcdesign/model/design_line_scratch.h"
#include "rcdesign/model/design_section.h"
#include "rcdesign/model/outline_edges.h"
#include "rcdesign/model/section_bars.h"

namespace framecalc::sections {
class TBetonMat;
class TStalZbrMat;
class TPrzekroj;
}  // namespace framecalc::sections

namespace framecalc::model {
struct TCombinationArrays;
struct TModelTables;
struct TPretRec;
struct TWezelRec;
}  // namespace framecalc::model

namespace rcdesign {

// The working record of the design section under view; the section checks
// add their fields. Lambda -2: no section state.
struct SectionStateRec {
  double Lambda = -2;
  std::uint8_t EccKind = 4;

  // Forces at the position along the member: kN, kNm, tension positive;
  // ForceM1 with the sign reversed against the frame's moment.
  double ForceN = 0;
  double ForceM1 = 0;
  double ForceM2 = 0;  // from the perpendicular loads
  double ForceV1 = 0;
  double ForceV2 = 0;
  double PointForce1 = 0;  // concentrated forces at the position, kN
  double PointForce2 = 0;
  std::uint8_t PointForceSign = 1;  // 1: the governing force of plane 1 acts in the positive sense
  // Design forces of the section solvers: N·mm, N·mm, N.
  double Mx = 0;
  double My = 0;
  double N = 0;
  // Bar areas of the cross-section (cm²) and their second moments (cm⁴).
  double As1 = 0;
  double As2 = 0;
  double AsInclined = 0;
  double SumAsY2 = 0;
  double SumAsX2 = 0;
  // Required reinforcement: per unit length of the two design lines (mm²/mm) and in all (cm²).
  double AsDensity1 = 0;
  double AsDensity2 = 0;
  double AsReq1 = 0;
  double AsReq2 = 0;
  StrainPlaneValues Plane;
  Point2 Centroid{};  // mm, of the transformed section

  // The section state of the solvers: resultants N, their moments N·mm
  // along u2, depths and lever arms mm, strains, areas cm².
  double Fc = 0, Fs1 = 0, Fs2 = 0;
  double Mc = 0, Ms1 = 0, Ms2 = 0;
  double h = 0, d = 0, WidthAtFs1 = 0, a1 = 0, a2 = 0, ac = 0, x = 0, ksi = 0;
  double zc = -1, eN = 0, zFc = 0, zFs1 = 0, zFs2 = 0;
  double EpsC = 0, EpsS2 = 0, EpsC1 = 0, EpsS1 = 0;
  double Acc = 0;
  double RhoMin1 = 0, RhoMin2 = 0, AsMin1 = 0, AsMin2 = 0;
  Point2 PFc{}, PFs1{}, PFs2{};
  double PFs1y = 0, PFs2y = 0;
  // Iterations of the last solver run on this record.
  int Iterations = 0;

  // Slenderness of the member.
  double Ee1 = 0;  // m, first-order eccentricities (1e10 for pure bending)
  double Ee2 = 0;
  double Eta1 = 1;  // moment magnification factors
  double Eta2 = 1;
  double Ncrit1 = 0;  // kN
  double Ncrit2 = 0;
  double Fyd = 0;  // MPa
  std::uint8_t Slender1 = 0;
  std::uint8_t Slender2 = 0;
  std::uint8_t Compressed = 0;
  std::uint8_t Tensioned = 0;
  std::uint8_t HasM1 = 0;
  std::uint8_t HasM2 = 0;
  double Ic1 = 0;  // m⁴, concrete at mid-length
  double Ic2 = 0;
  double Is1 = 0;  // m⁴, reinforcement about the same axes
  double Is2 = 0;
  double M02First = 0;  // kNm, larger and smaller end moment of plane 1
  double M01First = 0;
  double M02Second = 0;
  double M01Second = 0;
  double NFirst = 0;  // kN, axial force at the largest eccentricity of plane 1, 2
  double NSecond = 0;
  // 1: 0.6 M02 + 0.4 M01; 2: 0.4 M02; 3: largest moment; 0: sway member.
  std::uint8_t EeMethod1 = 0;
  std::uint8_t EeMethod2 = 0;

  // Cracking and deflection: the crack-width coefficients k1, β1, β2; the
  // deflections (m) at the bar's ends that the chord runs through; the
  // three deflection components; the stations of largest |M| and |M'|.
  double CrackK1 = 0, CrackBeta1 = 0, CrackBeta2 = 0;
  double ChordStart = 0, ChordEnd = 0;
  double DeflectionA0 = 0, DeflectionA1 = 0, DeflectionA2 = 0;
  std::int32_t MaxMStation = 0, MaxMLongStation = 0;
  // Tensile force in the main bars with the shear shift (kN, m²).
  double Fsd = 0, Fsg = 0, DeltaFtd = 0, Asg = 0, Asd = 0, FsdLimit = 0, FsgLimit = 0, CotAlpha = 0;
};

// The design options kept with the user's settings.
struct DesignOptionsRec {
  std::uint8_t SymmetricBars = 0;
  std::uint8_t UseExistingBars = 0;
  std::uint8_t EnvelopeMode = 0;
  std::uint8_t BarDiameterIndex = 5;
  double DefaultCover = 20;  // mm
  std::uint16_t MaxIterations = 999;
  double CapacityTolerance = 0.0001;
  double CrackedTolerance = 0.0001;
  double DesignTolerance = 0.0001;
  double InitialRatioFa = 0.005;
  double InitialRatioFac = 0.005;
  int DesignSectionCount = 20;
  // No bar counts within its anchorage length from a bar end inside the member.
  std::uint8_t MinAnchorage = 0;
};

// The materials that the record's indexes select (library items, not owned).
struct RcMaterials {
  std::vector<const framecalc::sections::TBetonMat*> Concretes;
  std::vector<const framecalc::sections::TStalZbrMat*> Steels;
};

// What the section model reads of the bar under design.
struct MemberData {
  double Length = 0;  // m
  // Sections at the bar's start and end (the same object for a prismatic bar).
  const framecalc::sections::TPrzekroj* StartSection = nullptr;
  const framecalc::sections::TPrzekroj* EndSection = nullptr;
  // Least and greatest axial force along the bar, kN, rounded to the display.
  double AxialMin = 0;
  double AxialMax = 0;
};

// A point array of an outline: points 1..50 (index 0 unused), mm.
inline constexpr int kOutlinePointCount = 50;
using OutlinePoints = std::array<Point2, kOutlinePointCount + 1>;

// The outline of the section under view.
struct OutlineState {
  OutlinePoints OutlineVertices{};
  TEdgeList OutlineEdgesList;
  OutlinePoints BarLineVertices{};
  int OutlineOrientation = 1;  // sign of the signed area of the outer outline
  int CurrentEdge = 0;         // index into OutlineEdgesList
};

struct DesignContext {
  DesignContext() = default;
  DesignContext(const DesignContext&) = delete;
  DesignContext& operator=(const DesignContext&) = delete;

  // The spare segments of the solvers' segment lists below.
  TSegmentStore SpareSegments;
  // The seven lists, in the order they are created.
  TOdcinekList ZoneSegments;     // compressed zone of the working section
  TOdcinekList ZoneSegments2;    // the part of it at or beyond -εc1
  TOdcinekList OutlineSegments;  // design reinforcement lines
  TPretZbrList NewBars;          // placed or proposed bars not yet in a group
  TZCollection SectionBars;      // bars of the section at the current position
  TPCollection DesignSections;
  std::vector<LoadSetPair> BarCombinations;
  // BuildDesignLines's working lists.
  DesignLineScratch LineScratch;
  // The side file of the combinations was read: the envelopes can run.
  bool CombinationFileRead = false;
  // The combination results the run read from the side file (every bar of
  // framecalc's model); set by whoever builds the run.
  const framecalc::model::TCombinationArrays* Combinations = nullptr;

  LoadSetPair ActiveLoadSet;
  RcMaterials Materials;
  DesignOptionsRec Options;
  MemberData Member;
  OutlineState Outline;
  double Ecm = 27500;   // MPa, until the slenderness computation sets it
  double Es = 200000;   // MPa
  // A long computation of the member runs (a sweep over the combinations,
  // the tensile-force drawing): no second one starts meanwhile.
  bool Busy = false;
  // The shear and deflection checks register how their lists are freed.
  std::function<void()> FreeMemberCheckLists;
  // The section positions typed on the drawing panel, kept for the
  // program's run.
  std::string SectionPositions;

  // The task of the run: the model tables that the link unpacked
  // framecalc's blocks into (the bar with its results and loads, the nodes,
  // the group sets). The engine, the pictures and the reports read the
  // member here, not through framecalc's process model. Whoever builds the
  // run points it at the tables (a check may point it at a result set of
  // the run for a while).
  framecalc::model::TModelTables* Task = nullptr;
  // The task's tables, bar n and node n (1-based); refused
  // (std::logic_error) without a task.
  framecalc::model::TModelTables& TaskTables() const;
  const framecalc::model::TPretRec& TaskBar(int n) const;
  const framecalc::model::TWezelRec& TaskNode(int n) const;
  // The run's combination results; none (empty arrays) when the context
  // was given none.
  const framecalc::model::TCombinationArrays& CombinationResults() const;
};

// Each design section: ReqCount 0 and the three required envelope records zeroed.
void ClearRequiredEnvelope(DesignContext& context);
// Each design section: CapCount 0 and the four capacity envelope records zeroed.
void ClearCapacityEnvelope(DesignContext& context);
// Empties the zone and design-line lists, frees every section's capacity
// result; the working record: Lambda -2, EccKind 4.
void ClearCapacityResults(DesignContext& context, SectionStateRec& state);
// The same with the required-reinforcement results.
void ClearRequiredResults(DesignContext& context, SectionStateRec& state);
// Both of the above, then the member-check lists.
void ClearAllResults(DesignContext& context, SectionStateRec& state);

// Appends the active load set unless an equal pair is there.
void AddCombination(DesignContext& context);
// Rebuilds BarCombinations for bar `bar` (1-based) from the combination
// results; `results` null when no side file was read. ActiveLoadSet ends as
// it was.
void CollectBarCombinations(DesignContext& context, int bar, const framecalc::model::TCombinationArrays* results);

}  // namespace rcdesign
