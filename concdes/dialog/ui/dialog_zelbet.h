#pragma once
// concdes's design dialog of one concrete bar: the member view and section
// window over their items (they come with their own windows), the shown
// check panel over item 1002, the panel list 500 with "< Wstecz" and
// "Dalej >", the message line, the load groups, the envelope switch and the
// report. The panel rules and the report builder are in the core folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "concdes/checks/member/crack_check.h"
#include "concdes/checks/shear/shear_sections.h"
#include "concdes/dialog/panel_core.h"
#include "concdes/dialog/panels/concdes_panels.h"
#include "designpages/ui/dialog_wew.h"
#include "framecalc/geometry/ui/bar_drawings.h"
#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/dialog/ui/view_host.h"
#include "rcdesign/link/zelbet_run.h"
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/outline_geometry.h"

namespace rcdesign {
class TRysPrzekZ;
class TDialogPrety;
class TListaWkl;
}  // namespace rcdesign

namespace designshell {
class TPrintviewBinding;
}  // namespace designshell

namespace concdes {

inline constexpr int kTemplateZelbet = 8000;
inline constexpr int kItemMemberView = 1000;
inline constexpr int kItemSectionWindow = 1001;
inline constexpr int kItemPanelPlace = 1002;
inline constexpr int kItemExtreme = 149;
inline constexpr int kItemSupportEdgeA = 111;
inline constexpr int kItemSupportEdgeB = 112;
// The bar-group tools and the section window's view commands.
inline constexpr int kItemBendA = 801, kItemBendB = 802, kItemCutStart = 803, kItemCutEnd = 804;
inline constexpr int kItemBarLayout = 805, kItemDeleteBars = 806;
inline constexpr int kItemEdgeZoom = 807, kItemZoomFit = 808, kItemZoomOut = 809, kItemZoomWindow = 810;
inline constexpr int kItemPanelList = 500;
inline constexpr int kItemStatus = 200;
inline constexpr int kItemAutoSearch = 121;
inline constexpr int kItemSearch = 122;
inline constexpr int kItemMaterials = 123;
inline constexpr int kItemForceKind = 148;
inline constexpr int kItemDocument = 152;
inline constexpr int kItemOptions = 204;
inline constexpr int kItemEnvelope = 222;
inline constexpr int kItemLoadGroups = 300;
inline constexpr int kMsgZelbetRefresh = 1124;
// Refresh bit: the envelope searches stay off.
inline constexpr std::intptr_t kNoEnvelopeRun = 2;

}  // namespace concdes

namespace framecalc::sections {
class TProfil;
}  // namespace framecalc::sections

namespace concdes {

class TDialogWewZelbet;
class TRysPreta;

// What the dialog asks the user through the dialogs of their own issues;
// false: cancelled.
struct ZelbetDialogChoices {
  std::function<bool(rcdesign::LoadSetPair& groups)> LoadGroups;
  std::function<bool(rcdesign::ZelbetRecord& record)> Materials;
  std::function<bool(rcdesign::ZelbetRecord& record, rcdesign::DesignOptionsRec& options)> Options;
  std::function<void(rcdesign::ZelbetRecord& record)> BarLayout;
  // Panel 11's sheet: to the clipboard (mode 0, millimetres) or handed to the editor (1).
  std::function<void(int mode)> Sheet;
  // A profile of the member's sections edited; false: left as it was.
  std::function<bool(framecalc::sections::TProfil& profile)> EditProfile;
};

class TDialogWewZelbet;
class TDialogZelbet;
struct EnvelopeEnvironment;

// The window of a check panel over the dialog; the panels' windows sit above
// the dialog, so whoever opens it hands them in.
using PanelWidgetFactory = std::function<TDialogWewZelbet*(TDialogZelbet& host, TDialogWewCore& panel)>;

class TDialogZelbet : public framecalc::geometry::TDialogPretaZ,
                      public designpages::TPageHost,
                      public rcdesign::ZelbetViewHost {
  Q_OBJECT

 public:
  // `mainReinforcement`: panel 2's settings, which outlive the dialog.
  TDialogZelbet(QWidget* owner, rcdesign::ZelbetRun& run, const rcdesign::DesignDialogArgs& args,
                MainReinforcementSettings& mainReinforcement, PanelWidgetFactory panelWidgets,
                designshell::TPrintviewBinding& printview);
  ~TDialogZelbet() override;

  rcdesign::ZelbetRun& Run() { return run_; }
  rcdesign::ZelbetRecord& Record() { return *args_.Record; }
  int CurrentPanel() const { return holder_.CurrentIndex(); }
  const TDialogWewCore* CurrentPanelCore() const { return holder_.Current(); }
  MainReinforcementSettings& MainReinforcement() { return mainReinforcement_; }
  // The captions of 122 and 152 as the dialog first showed them (the
  // drawing panel changes them and the next panel puts them back).
  const std::string& SearchCaption() const { return searchCaption_; }
  const std::string& DocumentCaption() const { return documentCaption_; }
  TDialogWewZelbet* PanelWidget() const;
  PanelFacts Facts() const;
  // The working record of the design section under the cursor.
  rcdesign::SectionStateRec& SectionState() { return state_; }
  // The force the member view shows and searches: 0 M, 1 T, 2 N; 0 in every new dialog.
  int ShownForce = 0;
  // The status text number shown in item 200 (0: none).
  std::uint16_t StatusTextId = 0;
  // Chooses the load groups (the load-group dialog); false: cancelled.
  std::function<bool(rcdesign::LoadSetPair& groups)> ChooseLoadGroups;
  ZelbetDialogChoices Choices;
  // Modifier keys the commands read (the keyboard's, unless a test sets them).
  std::function<Qt::KeyboardModifiers()> Modifiers;

  TRysPreta* MemberView() const;
  rcdesign::TRysPrzekZ* SectionWindow() const { return sectionWindow_; }
  rcdesign::TPrzekWym* CurrentDesignSection() const { return currentSection_; }
  // The cursor's position (m) and side.
  double CursorX() const;
  int CursorSide() const;
  void MoveCursor(double x, int side);
  // Sends message 1124 to the dialog.
  void SendRefresh(std::intptr_t lParam);
  // The capacity check at the cursor ("Oblicz" of the capacity panel): the
  // refresh with the check, keeping no design section that the cursor had
  // not got before (an envelope run's section there is a passing one).
  void CheckCapacityAtCursor();
  // The same for "Wyznacz" of the main-reinforcement panel.
  void DesignAtCursor();
  // The shown panel's own search; true when it moved the cursor.
  bool RunPanelSearch();
  // Enabling and pushed state of 801 to 804.
  void UpdateBarButtons();
  // 805 (and the main-reinforcement panel): the bar-layout dialog for the section at the cursor.
  void OpenBarLayoutDialog();
  // Plays the bar-layout dialog in tests instead of the user.
  std::function<void(rcdesign::TDialogPrety& dialog)> BarLayoutScript;

  // ZelbetViewHost
  rcdesign::MemberContext& Member() override { return member_; }
  rcdesign::SectionSlot& Slot() override { return slot_; }
  int ViewPanel() const override { return CurrentPanel(); }
  int ViewForce() const override { return ShownForce; }
  int EnvelopeKind() const override { return mainReinforcement_.EnvelopeKind; }
  bool ReportRunning() const override { return reportRunning_; }
  double CursorRelative() const override;
  const std::array<bool, rcdesign::kDrawFlagCount>& DrawFlags() const override {
    return run_.State().Options.DrawFlags;
  }
  void SetDrawFlag(rcdesign::DrawFlag flag, bool on) override { run_.State().Options.DrawFlags[flag] = on; }
  bool SectionDimensionLines() const override { return run_.State().Options.SectionDimensionLines; }
  rcdesign::TPretGlb*& SelectedBarGroup() override { return selectedGroup_; }
  void BarsChanged() override;
  void SelectionChanged() override;
  void EdgeChanged() override;
  void EditSection() override;
  void ToggleLoadGroup(char letter, bool second) override;
  void ZonesChanged() override;
  void OpenBarList() override;
  const ShearCheck* Shear() const override { return &shear_; }
  ServiceCheck* Service() override { return &service_; }
  // The member's shear check, its lists freed with the other check lists.
  ShearCheck& ShearLists() { return shear_; }
  // The cracking and deflection checks' lists, over the shear check and the run's service results.
  ServiceCheck& ServiceLists() { return service_; }
  // Plays the bar list opened from the member view in tests instead of the user.
  std::function<void(rcdesign::TListaWkl& list)> BarListScript;

  // Text 830 with the active groups on 300, enabled unless the envelope governs.
  void UpdateLoadButton();
  // The report of every applicable panel; empty when the template is missing.
  std::string BuildReport();
  // printview's render while "Dokument"'s preview is open: this dialog's
  // report in the language asked, at the zoom asked.
  void RenderPreview(std::uint16_t zoomPercent, std::uint8_t shortForm, std::int32_t language, std::string& rtf);

  // Message 1124.
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;
  void ItemCommand(int id, int notifyCode) override;

  // TPageHost
  void SetPageHelpContext(int context) override { pageHelpContext_ = context; }
  int PageHelpContext() const { return pageHelpContext_; }
  bool SearchFlag() const override;
  void SearchWithPage(designpages::TDialogWew& page) override;
  framecalc::kernel::TResDialog& HostDialog() override { return *this; }

  // Tab from the panel list goes into the shown panel's controls.
  void TabIntoPanel();
  // Panel change as the list, "< Wstecz" and "Dalej >" make it.
  void SelectPanel(int index);
  void StepPanel(int direction);

 protected:
  void SetupWindow() override;

 private:
  void RefreshDialog(std::intptr_t wParam, std::intptr_t lParam);
  // The refresh with the panel's computation; a design section it made at
  // the cursor goes again.
  void RefreshWithPassingSection();
  void FillPanelList();
  // What the panels build their check lists and report chapters from.
  ChapterSources ChapterSourcesOf();
  void LoadGroupsCommand();
  void ShowPanelWidget(TDialogWewCore& panel);
  // The shown panel's search when 121 is checked.
  void AutoSearch();
  void ComputeSectionAtCursor(std::intptr_t lParam);
  // The envelope runs' link to framecalc, questions and cursor.
  EnvelopeEnvironment EnvelopeEnvironmentOf();
  void ResetSectionResult();
  void MaterialsCommand();
  void OptionsCommand();
  void ExtremeCommand();
  void SearchCommand();
  void SupportEdgeCommand(int id);
  void BarToolCommand(int id);
  void DeleteBarsCommand();
  void ViewCommand(int id);
  void DocumentCommand();
  // The caches, the envelopes and the design data changed: framecalc is
  // told, the panel and the dialog refresh.
  void AfterDesignChange(bool rebuildSections);
  // The message of the check behind the panel (0: none).
  int CheckStatusText(int panel) const;
  // The section's bars again from the groups, shown.
  void BarsRebuilt();
  Qt::KeyboardModifiers Keys() const;

  rcdesign::ZelbetRun& run_;
  rcdesign::DesignDialogArgs args_;
  PanelWidgetFactory panelWidgets_;
  MainReinforcementSettings& mainReinforcement_;
  designshell::TPrintviewBinding& printview_;
  std::string searchCaption_ = "Wy&szukaj";
  std::string documentCaption_ = "Do&kument";
  rcdesign::SectionStateRec state_;
  rcdesign::MemberContext member_;
  rcdesign::SectionSlot slot_;
  rcdesign::TPrzekWym* currentSection_ = nullptr;
  rcdesign::TPretGlb* selectedGroup_ = nullptr;
  rcdesign::TRysPrzekZ* sectionWindow_ = nullptr;
  bool reportRunning_ = false;
  PanelHolder holder_;
  ShearCheck shear_;
  ServiceCheck service_;
  std::function<void()> freeListsBefore_;
  char shape_ = 'B';  // shape letter of the first profile at the bar's start
  int pageHelpContext_ = 0;
  bool stepping_ = false;
  bool fillingList_ = false;
};

// The panel's window: its title until the panel's own controls come, the
// host's buttons set for it, and the result colours.
class TDialogWewZelbet : public designpages::TDialogWew {
  Q_OBJECT

 public:
  TDialogWewZelbet(TDialogZelbet& host, int index);
  ~TDialogWewZelbet() override;
  int Index() const { return index_; }
  // Colours and weights of the result texts (tags 401 to 599) as they stand.
  void ApplyPanelStyles();
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;

 protected:
  void SetupWindow() override;

 private:
  TDialogZelbet& host_;
  int index_;
};

}  // namespace concdes
