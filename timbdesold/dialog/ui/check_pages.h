#pragma once
// The check pages of the timber design dialog: fifteen pages over one base
// that knows its index, its check, whether it applies and its listed
// neighbours. The page's own values and report chapter come with each
// page; until then a page shows its frame.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "designpages/ui/dialog_wew.h"
#include "timbdesold/checks/check_engine.h"

namespace timbdesold {

class TDialogDrew;
class TPolacz0;
struct JointPanelItems;

inline bool IsJointPage(int page) { return page == 13 || page == 14; }

// The page's template: 9100 + 10 × index, both joint pages 9230.
int PageTemplate(int page);
// The check a page searches with; NoCheckAt for a page without one.
CheckFunction PageCheck(int page);

class TDialogWewDrew : public designpages::TDialogWew {
  Q_OBJECT

 public:
  TDialogWewDrew(TDialogDrew& host, int page);

  int Page() const { return page_; }
  TDialogDrew& Dialog() const { return dialog_; }
  const CheckFunction& Check() const { return check_; }

  std::string PageLabel() override;
  bool IsApplicable() override;
  std::unique_ptr<designpages::TDialogWew> PrevPage() override;
  std::unique_ptr<designpages::TDialogWew> NextPage() override;
  bool HasCheck() const override;

  // The weakenings page's hole being edited (an index of the record's
  // holes; -1 none): a click of the section window picks it.
  int SelectedHole() const { return selectedHole_; }
  void PickHole(double x, double y);
  // The joint pages write their joint's chapter.
  void FillText(std::string& text) override;
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  // The warning line of the last check run on the dialog, then the page's
  // own values.
  void RefreshPage() override;

 private:
  // The material page's values and its inputs.
  void RefreshMaterialPage();
  void MaterialCommand(int id, int notifyCode);
  // The forces page's values, its loads and its load-group search.
  void RefreshForcesPage();
  void ForcesCommand(int id, int notifyCode);
  void FindUnfavourableGroups();
  // The weakenings page's values, positions, holes and notches.
  void RefreshWeakeningsPage();
  void RefreshTensionPage();
  void RefreshBendingPage();
  void ShowPicture(int id, bool show);
  void RefreshBucklingPage();
  void BucklingCommand(int id, int notifyCode);
  void RefreshCompressionBendingPage();
  void RefreshCompressionPage();
  void RefreshDeflectionPage();
  void RefreshShearPage();
  void DeflectionCommand(int id, int notifyCode);
  void RefreshBattenPage();
  void RefreshBuiltUpBendingPage();
  void BattenCommand(int id, int notifyCode);
  void BendingCommand(int id, int notifyCode);
  void WeakeningsCommand(int id, int notifyCode);
  // The joint pages: the record's joint of the page's end, the kind combo,
  // the forces at the end and the joint's panel; a changed joint is worked
  // out again and its drawing rebuilt.
  TPolacz0* PageJoint() const;
  void SetupJointPage();
  void RefreshJointPage();
  void ApplyPanel(const JointPanelItems& panel);
  void JointCommand(int id, int notifyCode);
  void JointChanged(bool newKind);
  void ExportJointDrawing();
  // A design value changed on the page: the checks at the cursor, the page
  // refreshed, framecalc told.
  void Changed();
  // The number typed in edit `id` (its first `length` characters). A text
  // that is no number is told in the kit's words and the page shows its
  // kept values again: nothing.
  std::optional<double> TypedNumber(int id, std::size_t length);

  TDialogDrew& dialog_;
  int page_;
  CheckFunction check_;
  int selectedHole_ = -1;
  double holeH_ = 0, holeB_ = 0, holeX_ = 0, holeY_ = 0;  // cm
};

}  // namespace timbdesold
