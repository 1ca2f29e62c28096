#pragma once
// The design dialog of one timber bar: the member view with its point of
// evaluation, the section window, the materials of the section, the design
// values the dialog owns (glued timber, batten spacing, connector diameter
// and spacing) and one check page at a time. Every change goes into the
// design record at once, is checked at the cursor and announced to
// framecalc; the record goes back as "Drewno" however the dialog closes
// (the design command pokes it when the dialog returns).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "designkernel/drawing_objects.h"
#include "designpages/ui/dialog_wew.h"
#include "framecalc/geometry/ui/bar_drawings.h"
#include "timbdesold/checks/check_engine.h"
#include "timbdesold/dialog/design_dialog_rules.h"
#include "timbdesold/ui/dde_window.h"

namespace timbdesold {

class TRysPrzek;
class TRysPreta;
class TDialogWewDrew;

inline constexpr int kTemplateDesignDialog = 9000;
// Items of the design dialog.
inline constexpr int kItemSectionText = 135;
inline constexpr int kItemSectionPlace = 1001;
inline constexpr int kItemPagePlace = 1002;
inline constexpr int kItemDocument = 152;
inline constexpr int kItemSearchFlag = 154;
inline constexpr int kItemFind = 156;
inline constexpr int kItemMaterials = 200;
inline constexpr int kItemBattenSpacing = 201;
inline constexpr int kItemConnectorDiameter = 202;
inline constexpr int kItemConnectorSpacing = 203;
inline constexpr int kItemGlued = 205;
inline constexpr int kItemWarning = 300;
inline constexpr int kItemPageList = 500;
// LParam bits of message 1124: a full refresh; the caption and the section
// window's sections as well.
inline constexpr std::intptr_t kRefreshFull = 1;
inline constexpr std::intptr_t kRefreshCaption = 0x1111;
// Message 1127's flag for changed design data.
inline constexpr std::uint32_t kDesignChanged = 0x8000;
inline constexpr std::uint32_t kActiveGroupsChanged = 0x800;

class TDialogDrew : public framecalc::geometry::TDialogPretaZ, public designpages::TPageHost {
  Q_OBJECT

 public:
  TDialogDrew(QWidget* owner, TimberSession& session, designshell::THostWindow& host, TDaneDrewna& record,
              std::int32_t side, double x, std::uint16_t ownVersion, designshell::TPrintviewBinding& printview);
  ~TDialogDrew() override;

  TDaneDrewna& Record() { return record_; }
  TWynikiDrewna& Results() { return results_; }
  TimberDesignContext& Context() { return context_; }
  TimberSession& Session() { return session_; }
  // The run's tables: bar 1 is the designed bar.
  framecalc::model::TModelTables& Bars() const { return session_.Run.Bars(); }
  const framecalc::model::TPretRec& Bar() const { return session_.Run.Bar(); }
  // The section the checks work on: the section at the cursor.
  framecalc::sections::TPrzekroj& WorkingSection() const { return *session_.Run.Working; }
  TRysPrzek* SectionWindow() const { return section_; }
  framecalc::geometry::TRysPretaZP& MemberView() const;
  TDialogWewDrew* CurrentPage() const;
  // The page shown (the design command's page; kept for the next dialog).
  int CurrentPageNumber() const { return session_.State.CurrentPanel; }
  // The joint sketch of the joint page shown; null elsewhere.
  const designkernel::DrawingList* JointDrawing() const { return jointDrawing_.get(); }
  designkernel::DrawingList* JointSketch() { return jointDrawing_.get(); }
  // How often a joint page's joint was worked out again (its sketch rebuilt).
  int JointRecomputations() const { return jointRecomputations_; }

  // Pages 0 to 14; null for anything else.
  std::unique_ptr<TDialogWewDrew> CreatePage(int n);
  PageFacts CurrentPageFacts() const;
  bool PageApplies(int n) const { return timbdesold::PageApplies(n, CurrentPageFacts()); }

  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;

  // The checks again at the cursor.
  void Recheck();
  // After a design value was stored: the checks at the cursor, the page (or,
  // `full`, the whole dialog) refreshed, framecalc told.
  void Changed(bool full);
  // Message 1127 to framecalc's window: the design data changed; other
  // load groups made active.
  void Notify();
  void NotifyActiveGroups();
  // The section editors, as a double click on the section window opens them.
  void EditSections();
  // A plain click picks every piece of the clicked piece's material, a
  // Shift-click toggles the one piece; the list follows.
  void PickProfile(double x, double y, bool toggleOne);
  // The material list from the section, and its selection from the
  // highlighted pieces.
  void FillMaterialList(const framecalc::sections::TPrzekroj& section);
  void SyncMaterialSelection(framecalc::sections::TPrzekroj& section);
  // The report of every applicable page: empty (the user told) when the
  // template cannot be read. With the search flag each chapter reports its
  // check's governing point; the cursor stays.
  std::string BuildReport();
  // "Do&kument": the report in printview's preview.
  void ShowPreview();

  // Makes the joint page's end current and works its joint out again.
  void RecomputeJoint(int page);

  // TPageHost
  void SetPageHelpContext(int context) override { pageHelpContext_ = context; }
  int PageHelpContext() const { return pageHelpContext_; }
  bool SearchFlag() const override { return session_.State.SearchFlag; }
  void SearchWithPage(designpages::TDialogWew& page) override;
  framecalc::kernel::TResDialog& HostDialog() override { return *this; }

 protected:
  void SetupWindow() override;

 private:
  void RebuildWorkingSection(double x);
  // The report as the preview asks for it, at its zoom and in its language.
  void RenderPreview(std::uint16_t zoomPercent, std::int32_t language, std::string& rtf);
  void FillPageList();
  void ShowPage(std::unique_ptr<TDialogWewDrew> page, int previous);
  void SelectPage(int n);
  void StepPage(int direction);
  void SearchAlongBar();
  void FindGoverning();
  void ChangeMaterialSelection();
  void TypedValue(int id);
  // One section for both ends.
  bool Prismatic() const { return Bar().SectionA == Bar().SectionB; }

  TimberSession& session_;
  designshell::THostWindow& host_;
  TDaneDrewna& record_;
  TWynikiDrewna results_;
  std::unique_ptr<JointEndCheck> joints_;
  TimberDesignContext context_;
  std::uint16_t ownVersion_;
  designshell::TPrintviewBinding& printview_;
  TRysPrzek* section_ = nullptr;
  std::unique_ptr<TDialogWewDrew> page_;
  std::unique_ptr<designkernel::DrawingList> jointDrawing_;
  int pageHelpContext_ = 0;
  int jointRecomputations_ = 0;
  bool fillingList_ = false;
  // Where the member view last drew the cursor (it is drawn again when that changes).
  double paintedCursorX_ = -1;
  std::int32_t paintedCursorSide_ = 0;
};

// The dialog as the design command opens it.
class TDesignDialogDrew final : public TimberDialogRunner {
 public:
  explicit TDesignDialogDrew(TimberProgramState& state) : state_(state) {}
  void Run(TimberSession& session, designshell::THostWindow& host, TDaneDrewna& record, std::int32_t side,
           double x) override;
  // Tests drive the shown dialog instead of a user; it is closed afterwards.
  using Script = std::function<void(TDialogDrew&)>;
  void SetScript(Script script) { script_ = std::move(script); }

 private:
  TimberProgramState& state_;
  Script script_;
};

}  // namespace timbdesold
