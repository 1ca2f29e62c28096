/*
 * Decides which check panels apply to a bar and how the dialog moves between them. PanelApplies84
 * is the single source of that decision: the combo list and the back and next searches all ask it,
 * so they agree as long as they get the same facts. The remaining functions settle repainting, the
 * diagram kind and the look of result texts from a panel index or tag alone.
 */
#include "concdesold/dialog/panel_table84.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace concdesold {
namespace {

// The position is the panel index, so the order must match the cases of PanelApplies84.
constexpr std::array<PanelInfo84, kPanelCount> kPanels{{
    {8010, false}, {8020, false}, {8030, true}, {8040, false}, {8050, false}, {8060, true},
    {8070, false}, {8080, true}, {8085, true}, {8090, true}, {8095, false},
}};

bool NotZero(double x) { return std::abs(x) > 1e-5; }

bool BeamShape(char shape) { return shape == 'B' || shape == 'I' || shape == 'T'; }

bool CapacityApplies(const PanelFacts84& f) {
  // Both Eta values must be positive, even when the bar is bent about one axis only.
  if ((f.Compressed || f.Tensioned || f.Bent1 || f.Bent2) && f.Eta1 > 0 && f.Eta2 > 0 && f.BarsInSection) return true;
  // A record without bars is checked as designed only when the design
  // starts from no reinforcement at all.
  if (f.RecordHasGroups) return false;
  // With no groups in the record, a ratio sum of 0 lets the panel apply and 0.01 does not.
  return !NotZero(f.RatioSum);
}

bool CracksApply(const PanelFacts84& f) {
  return (f.Bent1 || f.Tensioned) && BeamShape(f.ShapeAtA) && NotZero(f.MainBarArea);
}

}  // namespace

std::optional<PanelInfo84> PanelInfo84Of(int index) {
  if (index < 0 || index >= kPanelCount) return std::nullopt;
  return kPanels[static_cast<std::size_t>(index)];
}

bool PanelApplies84(int index, const PanelFacts84& f) {
  switch (index) {
    case 0:
    case 1:
    case 2:
    case 10:
      return true;
    case 3:
      return f.Compressed;
    case 4:
      return f.Compressed && (f.Slender1 || f.Slender2);
    case 5:
      return CapacityApplies(f);
    case 6:
      return BeamShape(f.ShapeAtA);
    case 7:
      return (f.Bent1 || f.Bent2) && BeamShape(f.ShapeAtA);
    case 8:
    case 9:
      return CracksApply(f);
    default:
      return false;
  }
}

std::vector<int> ListedPanels84(const PanelFacts84& facts) {
  std::vector<int> listed{0, 1, 2};
  for (int i = 3; i < kPanelCount; ++i) {
    if (PanelApplies84(i, facts)) listed.push_back(i);
  }
  return listed;
}

int ComboLineOf(const std::vector<int>& listed, int current) {
  const auto it = std::find(listed.begin(), listed.end(), current);
  if (it != listed.end()) return static_cast<int>(it - listed.begin());
  // An empty list gives -1.
  return static_cast<int>(listed.size()) - 1;
}

int OpeningPanel(int asked) { return asked >= 0 && asked < kPanelCount ? asked : 0; }

// Panels that do not apply are skipped: from 5, with neither 4 nor 3 applying, the result is 2.
std::optional<int> PreviousPanel84(int index, const PanelFacts84& facts) {
  for (int i = index - 1; i >= 0; --i) {
    if (PanelApplies84(i, facts)) return i;
  }
  return std::nullopt;
}

std::optional<int> NextPanel84(int index, const PanelFacts84& facts) {
  for (int i = index + 1; i < kPanelCount; ++i) {
    if (PanelApplies84(i, facts)) return i;
  }
  return std::nullopt;
}

bool RepaintViewWhenLeaving(int panel, PanelStep step) {
  switch (step) {
    case PanelStep::Combo:
      return panel >= 6 && panel <= 9;
    case PanelStep::Back:
      // Panel 7 is absent because, where it applies, the beam shape makes 6 apply too, so going
      // back lands on another shear panel.
      return panel == 6 || panel == 9;
    case PanelStep::Next:
      return panel == 6 || panel == 7 || panel == 9;
  }
  return false;
}

int DiagramKindOnPanel(int kind, int panel) { return panel == 6 || panel == 7 ? 1 : kind; }

std::optional<TextColour84> PanelTextColour(int tag, std::string_view text) {
  // Tag 400 itself is left alone; 401 is the first to be coloured.
  if (tag <= 400) return std::nullopt;
  if (text.find('>') != std::string_view::npos || text.find('!') != std::string_view::npos) return TextColour84{255, 0, 0};
  return TextColour84{0, 0, 128};
}

bool PanelTextBold(int tag) { return tag >= 401 && tag <= 499; }

}  // namespace concdesold
