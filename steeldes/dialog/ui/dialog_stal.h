#pragma once
// The design dialog of one steel member: the member drawing with its point
// of evaluation, the drawing of the working section, the material and the
// section's options, and one check page at a time. Every change goes into
// the member record at once, is evaluated and announced to framecalc; the
// record goes back as the "Stal" block however the dialog closes (the run
// pokes it when Show returns).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "designpages/ui/dialog_wew.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/model/model_tables.h"
#include "steeldes/dialog/page_table.h"
#include "steeldes/link/steel_run.h"

namespace framecalc::model {
struct TModelTables;
struct TPretRec;
}  // namespace framecalc::model

namespace steeldes {

class TRysPrzek;

inline constexpr int kTemplateDesignDialog = 7000;
// Items of the design dialog.
inline constexpr int kItemSectionText = 135;
inline constexpr int kItemSectionPlace = 1001;
inline constexpr int kItemPagePlace = 1002;
inline constexpr int kItemMaterial = 201;
inline constexpr int kItemDistA = 202;
inline constexpr int kItemHotRolledTube = 203;
inline constexpr int kItemWeldingStresses = 204;
inline constexpr int kItemSectionClass = 205;
inline constexpr int kItemDistB1 = 206;
inline constexpr int kItemPageList = 500;
inline constexpr int kItemDocument = 152;
inline constexpr int kItemSearchFlag = 154;
inline constexpr int kItemFind = 156;
// LParam bit of message 1124 for a full refresh.
inline constexpr std::intptr_t kRefreshFull = 1;
// Message 1127's flags for a changed design.
inline constexpr std::uint32_t kDesignChanged = 0x8000;

class TDialogStal : public framecalc::geometry::TDialogPretaZ, public designpages::TPageHost {
  Q_OBJECT

 public:
  // The document's preview goes through `printview`.
  TDialogStal(QWidget* owner, SteelRun& run, const DesignDialogArgs& args, designshell::TPrintviewBinding& printview);
  ~TDialogStal() override;

  MemberRecord& Record() { return *record_; }
  CheckData& Data() { return run_.Data(); }
  // The run's working section at the dialog's point (null before the bar's
  // request made it).
  framecalc::sections::TPrzekroj* WorkingSection() const { return run_.Session().Working.Get(); }
  SteelRun& Run() { return run_; }
  // framecalc's number of the member's bar.
  int BarNumber() const { return args_.Bar; }
  TRysPrzek* SectionDrawing() const { return section_; }
  designpages::TDialogWew* CurrentPage() const { return page_.get(); }
  int CurrentPageNumber() const;
  framecalc::geometry::TRysPretaZP& MemberDrawing() const;

  // Pages 0 to 16; null for anything else.
  std::unique_ptr<designpages::TDialogWew> CreatePage(int n);
  // What the pages' rules depend on now.
  PageState CurrentPageState() const;
  // The calculation document of every applicable page.
  std::string BuildDocument();
  // The run's tables and its member (bar 1), as the run's requests left them.
  framecalc::model::TModelTables& Tables() const;
  const framecalc::model::TPretRec& Member() const;
  // A stand-in for page n's filler of its calculation-document block
  // (tests): the block, the design dialog. None: the report's filler of the
  // page's label fills the block from the dialog's point.
  using PageFiller = std::function<void(std::string& block, TDialogStal& dialog)>;
  PageFiller& PageFillerOf(int n) { return pageFillers_.at(static_cast<std::size_t>(n)); }
  // Whether the dialog is building its calculation document.
  bool BuildingDocument() const { return buildingDocument_; }

  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;

  // TPageHost
  void SetPageHelpContext(int context) override { pageHelpContext_ = context; }
  int PageHelpContext() const { return pageHelpContext_; }
  bool SearchFlag() const override { return run_.State().SearchFlag; }
  void SearchWithPage(designpages::TDialogWew& page) override;
  framecalc::kernel::TResDialog& HostDialog() override { return *this; }

  // The sections were changed by the dialog: they go to framecalc and come
  // back; false (the previous sections kept) when that failed.
  bool SendSections(const platform::Bytes& previous);
  // Full refresh and message 1127.
  void Changed();
  // The section editors, as a double click on the section drawing opens them.
  void EditSections();

 protected:
  void SetupWindow() override;

 private:
  void RebuildWorkingSection(double x);
  void FillPageList();
  void ShowPage(std::unique_ptr<designpages::TDialogWew> page);
  void SelectPage(int n);
  void StepPage(int direction);
  void ChangeMaterial();
  void FindGoverning();
  void SearchAlongMember();
  void Notify();

  SteelRun& run_;
  designshell::TPrintviewBinding& printview_;
  DesignDialogArgs args_;
  MemberRecord* record_;
  TRysPrzek* section_ = nullptr;
  std::unique_ptr<designpages::TDialogWew> page_;
  std::array<PageFiller, kPageCount> pageFillers_;
  int lastClass_ = -1;
  int pageHelpContext_ = 0;
  bool buildingDocument_ = false;
  bool fillingList_ = false;
};

// The dialog as the steel run opens it.
class TDesignDialogStal final : public DesignDialog {
 public:
  // `printview` is the program's binding, bound at start.
  explicit TDesignDialogStal(designshell::TPrintviewBinding& printview) : printview_(printview) {}
  void Show(SteelRun& run, const DesignDialogArgs& args) override;
  // Tests drive the shown dialog instead of a user; it is closed afterwards.
  using Script = std::function<void(TDialogStal&)>;
  void SetScript(Script script) { script_ = std::move(script); }

 private:
  designshell::TPrintviewBinding& printview_;
  Script script_;
};

}  // namespace steeldes
