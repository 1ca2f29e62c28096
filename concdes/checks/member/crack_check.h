#pragma once
// The cracking check of a section at a position of the member: cracking
// moment and force, the least tension reinforcement with its steel stress
// limit, the widths of perpendicular and of inclined cracks under the
// long-term loads; the search for the widest crack along the member. The
// stations of the deflection check are the same objects.
// Units: m, m², kN, kNm, MPa; crack widths mm.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "concdes/checks/shear/shear_sections.h"
#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/model/number_list.h"

namespace framecalc::model {
struct TModelTables;
}  // namespace framecalc::model

namespace rcdesign {
class DesignHost;
}

namespace concdes {

inline constexpr int kMsgNoTensionBars = 999;
inline constexpr const char* kTextNoTensionBars = "Brak zbrojenia rozciąganego.";
inline constexpr int kMsgTooLittleTensionBars = 995;
inline constexpr const char* kTextTooLittleTensionBars = "Za mało zbrojenia rozciąganego. Warunek (111).";
inline constexpr int kMsgNegativeStiffness = 1000;
inline constexpr const char* kTextNegativeStiffness = "Występuje ujemna sztywność elementu !";

// A cracking or deflection station. Fields marked (D) are the deflection
// check's.
class TPrzekRs {
 public:
  TPrzekRs(int side, double x) : X(x), Kind(side) {}

  double X = 0;
  double M = 0, N = 0, V = 0;     // forces in use: long-term loads here, all service loads at a deflection station
  double Ml = 0, Nl = 0, Vl = 0;  // (D) forces of the long-term loads
  double AsTop = 0, AsBottom = 0;
  double PhiMaxBottom = 0, PhiMaxTop = 0;  // m
  double PhiMinBottom = 10000, PhiMinTop = 10000;
  double H = 0, Bw = 0;
  double Bt = 0, Hft = 0;  // flange on the tension side
  double Bc = 0, Hfc = 0;  // flange on the compression side
  double A1 = 0, A2 = 0;   // tension and compression face to their bars' centroid
  double M0 = 0, ML = 0, Mx = 0, DA = 0, DB = 0;  // (D) the unit force's answers
  // The side, named as the station lookup names it: -1 the forces just
  // right of x, +1 just left.
  std::int32_t Kind = 0;
  std::int32_t NBottom = 0, NTop = 0;
  std::array<ShearForceRecord, 7> Forces{};
  std::uint8_t Cracked = 0;
  std::uint8_t Inclined = 0;
  double Kc = 0, K = 0;
  double Act = 0;
  double SigmaSLim = 0;
  double AsMin = 0;
  double Ac = 0;
  double W1 = 0, W2 = 0;
  double E = 0;
  double Mcr = 0, Ncr = 0;
  double EpsSm = 0, EpsS = 0;
  double Srm = 0;  // mm
  double K2 = 0;
  double Phi = 0;
  double RhoR = 0;
  double Sigma1 = 0, Sigma2 = 0;
  double AsEff = 0;
  double ActEff = 0;
  double Wk = 0;
  double RhoW1 = 0, RhoW2 = 0, RhoW3 = 0;
  double Tau = 0;
  double Eta1 = 0, Eta2 = 0;
  double Lambda = 0;
  double Phib = 0;  // mm
  double WkIncl = 0;
  double XI = 0, XII = 0, JI = 0, JII = 0;
  double XIl = 0, XIIl = 0, JIl = 0, JIIl = 0;  // (D) long-term modular ratio
  double Bs = 0, BsL = 0, BlL = 0;              // (D) stiffnesses Bs, Bs', Bl', MN·m²
};
using TPrzekRsList = std::vector<std::unique_ptr<TPrzekRs>>;

// The result sets of the service loads, held beside the design results
// and swapped in while a check reads them (null: the design results).
struct ServiceResultSets {
  framecalc::model::TModelTables* AllLoads = nullptr;  // set A
  framecalc::model::TModelTables* LongTerm = nullptr;  // set B
};

// What the cracking and deflection checks of one member work with: the
// shear check whose segments the inclined cracks read, the result sets,
// framecalc's answers, the deflection stations and the message of the
// checks. One per member beside the shear check.
struct ServiceCheck {
  ShearCheck* Shear = nullptr;
  ServiceResultSets Results;
  rcdesign::DesignHost* Host = nullptr;
  std::unique_ptr<TPrzekRsList> Stations;
  rcdesign::TKolekcjaLiczb StationNumbers;
  bool SlabMark = false;
  // The message for the main dialog's message line; set only while 0.
  int StatusTextId = 0;
  // A station's tension side has no bars: its stiffness, and so the
  // deflection, is no check of the member.
  bool NoTensionBars = false;
  // Shows a text in an error box with the application's title.
  std::function<void(int textId)> ErrorBox;

  void SetStatus(int id) {
    if (StatusTextId == 0) StatusTextId = id;
  }
  void ShowError(int id) const {
    if (ErrorBox) ErrorBox(id);
  }
};

// Makes the context's FreeMemberCheckLists free the stations too.
void RegisterServiceCheck(rcdesign::DesignContext& context, ServiceCheck& check);

// σs,lim (MPa) of condition (111) by the largest tension-bar diameter (mm,
// whole) and the crack-limit index (1: 0.2 mm, 2: 0.3 mm); 0.0001 for a
// diameter the table lacks; 1000 for any other index.
double SteelStressLimit(int diameter, int crackLimitIndex);

// k1, β1, β2 into the state by the main steel.
void WriteCrackCoefficients(const rcdesign::ZelbetRecord& record, rcdesign::SectionStateRec& state);

// The cracking check at the station's x and side under the long-term loads;
// false when a section without any bar ended it (error box 999).
bool ComputeCracks(TPrzekRs& station, rcdesign::MemberContext& member, ServiceCheck& check);

// The widest crack along the member: its x, width (mm) and side.
struct CrackSearchResult {
  double X = 0;
  double Wmax = 0;
  int Side = 1;
};
CrackSearchResult CrackWidthSearch(rcdesign::MemberContext& member, ServiceCheck& check);

// Makes a result set the design context's task for its lifetime (nothing
// for null): what reads the member through the context meanwhile (the bar
// results, its loads, the pictures) reads the set.
class ResultSetInUse {
 public:
  ResultSetInUse(rcdesign::DesignContext& context, framecalc::model::TModelTables* set);
  ~ResultSetInUse();
  ResultSetInUse(const ResultSetInUse&) = delete;
  ResultSetInUse& operator=(const ResultSetInUse&) = delete;

 private:
  rcdesign::DesignContext& context_;
  framecalc::model::TModelTables* previous_;
};

// The bar sums of a section's bars that take part: areas, counts, largest
// and smallest diameters (m) above and below the centroidal axis, the
// first moments St, Sb (m³) and Σ A y² (m⁴).
struct StationBarSums {
  double St = 0, Sb = 0, Iss = 0;
};
StationBarSums SumStationBars(TPrzekRs& station, const rcdesign::TZCollection& bars);

// The uncracked and cracked transformed section for a modular ratio:
// xI, JI, xII, JII (m, m⁴). yc: compression fibre from the axis (m);
// ac, ic: concrete area (m²) and second moment (m⁴).
struct TransformedSection {
  double XI = 0, JI = 0, XII = 0, JII = 0;
};
TransformedSection TransformedSectionOf(const TPrzekRs& s, const StationBarSums& sums, double alpha, double yc,
                                        double ac, double ic);

}  // namespace concdes
