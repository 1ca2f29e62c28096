#pragma once
// The check panels of the concrete design dialog, without widgets: their
// report labels and the refresh hand-off to the window that shows them.
// Panels not built yet stay stubs.
#include <functional>
#include <memory>

#include "concdes/dialog/panel_core.h"
#include "concdes/rcmodel/design_context.h"

namespace concdes {

inline constexpr int kShearPanel = 7;
inline constexpr int kTensionPanel = 8;
inline constexpr int kCrackPanel = 9;
inline constexpr int kDeflectionPanel = 10;

class ConcdesPanel : public TDialogWewCore {
 public:
  ConcdesPanel(int index, const PanelHostLinks& links, const SectionStateRec& state)
      : TDialogWewCore(index, links), state_(state) {}
  std::string PageLabel() const override;
  void Refresh(int wParam, int lParam) override;
  // The panel's window: shows the state on refresh (set while it is shown).
  std::function<void(int wParam, int lParam)> ShowValues;

 protected:
  const SectionStateRec& State() const { return state_; }

 private:
  const SectionStateRec& state_;
};

// The panel of `index` for the design dialog.
std::unique_ptr<TDialogWewCore> CreateConcdesPanel(int index, const PanelHostLinks& links,
                                                   const SectionStateRec& state);

}  // namespace concdes
