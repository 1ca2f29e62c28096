#include "concdes/panels/concdes_panels.h"

#include "concdes/panels/panel_rules.h"

namespace concdes {

std::string ConcdesPanel::PageLabel() const {
  switch (Index()) {
    case kMainReinforcementPanel:
      return MainReinforcementLabel(state_.Lambda);
    case kCapacityPanel:
      return CapacityLabel(state_.Lambda);
    case kStirrupPanel:
      return "6";
    case kShearPanel:
      return "7";
    case kTensionPanel:
      return "8";
    case kCrackPanel:
      return "9";
    case kDeflectionPanel:
      return "10";
    default:
      return TDialogWewCore::PageLabel();
  }
}

// The report chapters' writers hand their text in through FillText (the
// base keeps the block until then).

void ConcdesPanel::Refresh(int wParam, int lParam) {
  if (ShowValues) ShowValues(wParam, lParam);
}

std::unique_ptr<TDialogWewCore> CreateConcdesPanel(int index, const PanelHostLinks& links,
                                                   const SectionStateRec& state) {
  // The stirrup panel stays a stub until the design dialog's zone-drag test
  // expects the zones' fit (a zone dragged past the bar's end is removed).
  if (index >= 0 && index < kPanelCount && index != kStirrupPanel)
    return std::make_unique<ConcdesPanel>(index, links, state);
  return MakeStubPanel(index, links);
}

}  // namespace concdes
