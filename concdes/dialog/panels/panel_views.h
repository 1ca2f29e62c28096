#pragma once
// What the check panels 0 to 5 show, worked out without widgets: each view
// is the texts, enabled states and check marks of the panel's items for one
// design state. The panels' windows copy a view onto their items.
#include <map>
#include <optional>
#include <string>

#include "rcdesign/model/design_context.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdes {

struct PanelView {
  std::map<int, std::string> Texts;
  std::map<int, bool> Enabled;
  std::map<int, bool> Checked;
};

inline constexpr std::uint16_t kTextNoSolutionPanel = 814;  // "Brak rozwiązania !"
inline constexpr std::uint16_t kTextZeroForces = 816;       // "Zerowe siły przekrojowe !"

// Panel 0: the section at the cursor, its materials and its bars.
struct SectionPropertiesInput {
  char Shape = 'B';
  double H = 0, S = 0, G = 0, T = 0, Vx = 0, Vy = 0, S2 = 0, T2 = 0;  // mm
  double Area = 0;                                                    // cm²
  double Ix = 0, Iy = 0;                                              // cm⁴
  std::string ConcreteName;
  double Fcd = 0;  // MPa
  std::string SteelClass;
  std::string SteelGrade;
  double Fyd = 0;  // MPa
};
PanelView SectionPropertiesView(const SectionPropertiesInput& in, const rcdesign::SectionStateRec& state);

// Panel 1: the perpendicular loads and the forces at the cursor.
PanelView ForcesView(const rcdesign::ZelbetRecord& record, const rcdesign::SectionStateRec& state, int digits);

// Panel 2: the required and actual main reinforcement.
struct MainReinforcementInput {
  rcdesign::DesignOptionsRec Options;
  bool EnvelopeAvailable = false;
  int EnvelopeKind = 0;           // 0 "G", 1 "G+D", 2 "D"
  bool HasCurrentSection = false;
  // The current design section's required block of the envelope kind:
  // required bottom and top, provided on the As2 and As1 sides (cm²).
  std::optional<std::array<double, 4>> EnvelopeBlock;
  bool HasBarGroups = false;
  int SectionBarCount = 0;
  bool Round = false;
  bool AllEdgesCover = false;
  double EdgeCover = 0;  // mm, of the current edge
  std::uint16_t StatusTextId = 0;
  int Digits = 2;
};
PanelView MainReinforcementView(const MainReinforcementInput& in, rcdesign::SectionStateRec& state);
// "O.K." and the other texts of 403 after "Sprawdź" succeeded.
std::string CapacityCheckText(const rcdesign::SectionStateRec& state);

// Panel 3: buckling lengths of both planes.
PanelView BucklingView(const rcdesign::ZelbetRecord& record);

// Panel 4: slenderness effects.
PanelView SlendernessView(const rcdesign::ZelbetRecord& record, const rcdesign::SectionStateRec& state, int digits);

// Panel 5: the section capacity. `setupOnly`: the texts stay empty.
PanelView CapacityView(const rcdesign::SectionStateRec& state, int digits, bool setupOnly);

}  // namespace concdes
