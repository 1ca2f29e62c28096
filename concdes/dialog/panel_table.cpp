/*
 * Holds the fixed panel table and the rules that read it. FactsOf reduces a section's state to a
 * few facts, PanelApplies judges one index by them, and the listing and stepping functions scan
 * the indices with that test. The report list, help contexts and result colours need no facts.
 */
#include "concdes/dialog/panel_table.h"

#include <array>
#include <cmath>

#include "rcdesign/model/design_context.h"

namespace concdes {

using rcdesign::SectionStateRec;

namespace {

// The position in this array is the panel index used everywhere else, so reordering entries would
// break PanelApplies and the named constants.
constexpr std::array<PanelInfo, kPanelCount> kPanels{{
    {8010, false}, {8020, false}, {8030, true}, {8040, false}, {8050, false}, {8060, true},
    {8070, false}, {8080, true}, {8082, true}, {8085, true}, {8090, true}, {8095, false},
}};

bool BeamShape(char shape) { return shape == 'B' || shape == 'I' || shape == 'T'; }

// The tolerance makes a tiny leftover area count as no bars.
bool BarsPresent(const PanelFacts& facts) { return std::abs(facts.As1 + facts.As2) > 1e-5; }

bool MainReinforcementApplies(const PanelFacts& f) {
  // One of the four actions is enough, but both factors must be positive; a NaN factor fails.
  return (f.Compressed || f.HasM1 || f.HasM2 || f.Tensioned) && f.Eta1 > 0 && f.Eta2 > 0;
}

}  // namespace

std::optional<PanelInfo> PanelInfoOf(int index) {
  // The range check must precede the cast, which would turn a negative index into a huge one.
  if (index < 0 || index >= kPanelCount) return std::nullopt;
  return kPanels[static_cast<std::size_t>(index)];
}

PanelFacts FactsOf(const SectionStateRec& state, char shape) {
  PanelFacts facts;
  facts.Compressed = state.Compressed != 0;
  facts.Tensioned = state.Tensioned != 0;
  facts.HasM1 = state.HasM1 != 0;
  facts.HasM2 = state.HasM2 != 0;
  facts.Eta1 = state.Eta1;
  facts.Eta2 = state.Eta2;
  facts.As1 = state.As1;
  facts.As2 = state.As2;
  facts.Shape = shape;
  return facts;
}

bool PanelApplies(int index, const PanelFacts& f) {
  // Default facts carry no action and no bars, so just 0, 1 and 11 apply.
  switch (index) {
    case 0:
    case 1:
    case 11:
      return true;
    case 2:
      return MainReinforcementApplies(f);
    case 3:
    case 4:
      return f.Compressed;
    case 5:
      return MainReinforcementApplies(f) && BarsPresent(f);
    case 6:
    case 7:
    case 8:
      // Either moment will do here, while panels 9 and 10 take the first moment or tension and
      // ignore the second moment.
      return (f.HasM1 || f.HasM2) && BeamShape(f.Shape) && BarsPresent(f);
    case 9:
    case 10:
      return (f.HasM1 || f.Tensioned) && BeamShape(f.Shape) && BarsPresent(f);
    default:
      return false;
  }
}

std::vector<int> ListedPanels(const PanelFacts& facts) {
  std::vector<int> listed;
  for (int i = 0; i < kPanelCount; ++i)
    if (PanelApplies(i, facts)) listed.push_back(i);
  return listed;
}

std::optional<int> PreviousApplicablePanel(int index, const PanelFacts& facts) {
  // Panel 0 always applies, so the search comes back empty only when there is no lower index. With
  // compression but no bars, panel 6 steps back to 4.
  for (int i = index - 1; i >= 0; --i)
    if (PanelApplies(i, facts)) return i;
  return std::nullopt;
}

std::optional<int> NextApplicablePanel(int index, const PanelFacts& facts) {
  // Panel 11 always applies, so stepping forward from any lower valid index finds a panel.
  for (int i = index + 1; i < kPanelCount; ++i)
    if (PanelApplies(i, facts)) return i;
  return std::nullopt;
}

std::vector<int> ReportPanels(bool stirrupsOn) {
  std::vector<int> panels;
  // Applicability is not tested here; without stirrups the list is 0 to 5 and 7 to 10.
  for (int i = 0; i < kDrawingPanel; ++i)
    if (i != kStirrupPanel || stirrupsOn) panels.push_back(i);
  return panels;
}

bool EnvelopePanel(int index) { return index == 2 || (index >= 5 && index <= 8); }

int PanelHelpContext(int index) {
  // Panel 0 breaks the pattern: the sum would give 18010. Panel 6 follows it with 18070, and an
  // unknown index gives 0.
  if (index == 0) return 18000;
  const auto info = PanelInfoOf(index);
  return info ? 10000 + info->Template : 0;
}

std::optional<PanelTextColour> ResultColour(int tag, std::string_view text) {
  constexpr PanelTextColour kRed{255, 0, 0};
  constexpr PanelTextColour kDarkBlue{0, 0, 128};
  // One such character anywhere is enough: "1.2 > 1.0" turns red under tag 450 and dark blue under
  // 550.
  const bool warns = text.find_first_of(">!") != std::string_view::npos;
  if (tag >= 401 && tag <= 499) return warns ? kRed : kDarkBlue;
  if (tag >= 501 && tag <= 599) return warns ? kDarkBlue : kRed;
  return std::nullopt;
}

bool ResultBold(int tag) { return tag >= 401 && tag <= 499; }

}  // namespace concdes
