#pragma once
// What the design dialog's member view and section window read of the
// dialog and tell it: the member under design, the section at the cursor,
// the shown panel and force, and the changes they make.
#include "rcdesign/checks/member/member_context.h"
#include <array>

#include "rcdesign/link/zelbet_options.h"
#include "rcdesign/model/outline_geometry.h"

namespace concdes {
struct ShearCheck;
struct ServiceCheck;
}

namespace rcdesign {

// The refresh message the dialog, its panel and the section windows take.
inline constexpr int kMsgViewRefresh = 1124;

class ZelbetViewHost {
 public:
  virtual ~ZelbetViewHost() = default;
  virtual MemberContext& Member() = 0;
  // The section at the cursor (slot or the bar's own).
  virtual SectionSlot& Slot() = 0;
  virtual int ViewPanel() const = 0;
  // 0 M, 1 T, 2 N.
  virtual int ViewForce() const = 0;
  // The envelope kind of the main-reinforcement panel: 0 top, 1 top and
  // bottom, 2 bottom.
  virtual int EnvelopeKind() const { return 1; }
  // The drawing switches of the options.
  virtual const std::array<bool, kDrawFlagCount>& DrawFlags() const = 0;
  // A drawing switch of the options set (placing bars shows them).
  virtual void SetDrawFlag(DrawFlag /*flag*/, bool /*on*/) {}
  // The section window draws the section's overall dimension lines
  // (concdes's options switch them; elsewhere they are always drawn).
  virtual bool SectionDimensionLines() const { return true; }
  // The cursor's relative position along the member (0 to 1).
  virtual double CursorRelative() const { return 0; }
  // The report is being built: the member view does not paint.
  virtual bool ReportRunning() const = 0;
  // The bar group selected in the section window, or null.
  virtual TPretGlb*& SelectedBarGroup() = 0;
  // The section window changed the bars: the caches go, framecalc is told
  // and the dialog and the panel refresh.
  virtual void BarsChanged() = 0;
  // The selection changed: the bar-group tools follow it.
  virtual void SelectionChanged() = 0;
  // The current edge changed (the main-reinforcement panel follows it).
  virtual void EdgeChanged() {}
  // Double click or Enter in the section window: the section's profiles edited.
  virtual void EditSection() {}
  // Letters in the member view: the load group toggled (second set with Shift).
  virtual void ToggleLoadGroup(char /*letter*/, bool /*second*/) {}
  // A zone boundary dragged: the zones changed.
  virtual void ZonesChanged() {}
  // Enter in the member view: the bar list of the member's groups.
  virtual void OpenBarList() {}
  // The member's shear check (its diagram and segments), or null; concdes's
  // alone.
  virtual const concdes::ShearCheck* Shear() const { return nullptr; }
  // The member's cracking and deflection check (its result sets of the
  // service loads and its deflection stations), or null; concdes's alone.
  virtual concdes::ServiceCheck* Service() { return nullptr; }
};

}  // namespace rcdesign
