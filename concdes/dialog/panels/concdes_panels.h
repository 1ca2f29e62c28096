#pragma once
// The check panels of the concrete design dialog, without widgets: their
// report labels and the refresh hand-off to the window that shows them.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "concdes/checks/member/crack_check.h"
#include "concdes/checks/shear/shear_sections.h"
#include "concdes/dialog/panel_core.h"
#include "rcdesign/checks/member/load_set_switch.h"
#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/model/design_context.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace concdes {

inline constexpr int kShearPanel = 7;
inline constexpr int kTensionPanel = 8;
inline constexpr int kCrackPanel = 9;
inline constexpr int kDeflectionPanel = 10;

// Panel-2 settings that live for the program's run: the run's design
// dialog keeps them and hands them to every dialog it opens.
struct MainReinforcementSettings {
  int EnvelopeKind = 0;
  // Shared with the bar-layout dialog.
  bool AllEdgesCover = true;
};

// What the panels' check lists and report chapters are made from: the
// design dialog's member, check lists and cursor. Without a member the
// panels build no lists and leave their chapters as they are.
struct ChapterSources {
  rcdesign::MemberContext* Member = nullptr;
  ShearCheck* Shear = nullptr;
  ServiceCheck* Service = nullptr;
  rcdesign::DesignHost* Host = nullptr;
  std::function<double()> X;
  std::function<int()> Side;
  // Panel 2's settings (the envelope kind); none: kind 0.
  const MainReinforcementSettings* MainReinforcement = nullptr;
  // The design section at the cursor.
  std::function<const framecalc::sections::TPrzekroj*()> Section;
  std::function<std::string()> TaskName;
  // The bar's number in the host's model (the member's own model has one bar).
  std::function<int()> HostBar;
  rcdesign::YesNoQuestion Ask;
};

class ConcdesPanel : public TDialogWewCore {
 public:
  ConcdesPanel(int index, const PanelHostLinks& links, const rcdesign::SectionStateRec& state,
               ChapterSources sources = {})
      : TDialogWewCore(index, links), state_(state), sources_(std::move(sources)) {}
  std::string PageLabel() const override;
  std::string FillText(const std::string& block) override;
  // Builds the check lists the panel works on, then shows the values.
  void Refresh(int wParam, int lParam) override;
  // The panel's window: shows the state on refresh (set while it is shown).
  std::function<void(int wParam, int lParam)> ShowValues;

 protected:
  const rcdesign::SectionStateRec& State() const { return state_; }

 private:
  const rcdesign::SectionStateRec& state_;
  ChapterSources sources_;
};

// The panel of `index` for the design dialog.
std::unique_ptr<TDialogWewCore> CreateConcdesPanel(int index, const PanelHostLinks& links,
                                                   const rcdesign::SectionStateRec& state,
                                                   const ChapterSources& sources = {});

}  // namespace concdes
