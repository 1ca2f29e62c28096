#pragma once
// The member view of the 1984-code design dialog: the bar with its end
// labels and dimension, the diagram of the shown force (shear on the
// stirrup and oblique-section panels), what the panel adds along the
// member, the stirrup zones, and the cursor with its side. Letters switch
// load groups, Shift+arrows jump between design sections, Enter opens the
// bar list and Escape closes the dialog.
#include <cstdint>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "concdesold/dialog/options84.h"
#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/dialog/ui/member_view_base.h"
#include "rcdesign/model/design_section.h"
#include "rcdesign/model/zelbet_record.h"

namespace framecalc::model {
struct TCombinationArrays;
}

namespace concdesold {

// The designed bar in the tables framecalc hands over: always bar 1.
inline constexpr int kWorkingBar = 1;

// What the member view reads of the dialog that holds it.
class MemberViewHost84 {
 public:
  virtual ~MemberViewHost84() = default;
  virtual DesignContext& Context() = 0;
  virtual rcdesign::ZelbetRecord& Record() = 0;
  // The working record of the section under the cursor.
  virtual const SectionStateRec84& CursorState() = 0;
  // The member as concdes's drawings read it (over the shared context).
  virtual const rcdesign::MemberContext& SharedMember() = 0;
  // The run's combination results (their envelopes set the diagrams'
  // scale), null without them.
  virtual const framecalc::model::TCombinationArrays* Combinations() const = 0;
  virtual int ViewPanel() const = 0;
  virtual int ViewKind() const = 0;
  virtual bool ReportRunning() const = 0;
  virtual const DrawingOptions84& DrawingSwitches() const = 0;
  // The groups the frame defines (bit n: letter n, A = 1).
  virtual std::uint32_t DefinedGroups() const = 0;
  // A letter switched a group: the sets changed.
  virtual void LoadGroupsChanged() = 0;
  // Enter or a double click: the bar list of the section.
  virtual void OpenBarList() = 0;
  // Escape: the dialog closes as its Cancel does.
  virtual void CloseFromView() = 0;
  // The bar group picked in the section window, drawn highlighted; none by default.
  virtual rcdesign::TPretGlb* HighlightedGroup() { return nullptr; }
  // The oblique section the shown panel is on, drawn highlighted; none by default.
  virtual const TPrzekUkos* HighlightedObliqueSection() const { return nullptr; }
};

class TRysPreta : public rcdesign::TRysPretaZelbet {
  Q_OBJECT

 public:
  TRysPreta(QWidget* owner, MemberViewHost84& host, int side, double cursorX);

  void PaintWindow(platform::Dc& dc) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  void RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The design section within 15 pixels of a click: the cursor goes there.
  bool CursorToSectionNear(QPoint pos);
  // Scale of the last paint's diagram (0: nothing drawn) and the largest
  // value the later steps divided by.
  double LastScale() const { return lastScale_; }
  double LastLargest() const { return lastLargest_; }
  int LastKind() const { return lastKind_; }

 private:
  // The bar's length in the run's task (0 without the bar).
  double MemberLength();

  MemberViewHost84& host_;
  double lastScale_ = 0;
  double lastLargest_ = 1;
  int lastKind_ = 0;
};

}  // namespace concdesold
