#pragma once
// The 1984-code design dialog of one bar: the member view over item 1000,
// the shown check panel over 1002 with the panel combo 500 and "< Wstecz" /
// "Dalej >", the recompute of message 1124 at every cursor move (the
// section of a tapered bar interpolated at the cursor), the diagram and
// extreme buttons, the search, and the four small dialogs. The section
// window over 1001 and the panels' own controls come with their own work.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "concdesold/dialog/dialog_rules84.h"
#include "concdesold/dialog/options84.h"
#include "concdesold/dialog/panel_table84.h"
#include "concdesold/dialog/ui/member_view84.h"
#include "designpages/ui/dialog_wew.h"
#include "framecalc/geometry/ui/bar_drawings.h"
#include "platform/core/binary_stream.h"
#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/dialog/ui/view_host.h"
#include "rcdesign/model/design_section.h"
#include "rcdesign/model/zelbet_record.h"

namespace rcdesign {
class TDialogPrety;
class TListaWkl;
class TRysPrzekZ;
}  // namespace rcdesign

namespace framecalc::sections {
class TProfil;
class TPrzekroj;
}

namespace concdesold {

inline constexpr int kTemplateZelbet = 8000;
inline constexpr int kItemMemberView = 1000;
inline constexpr int kItemSectionWindow = 1001;
inline constexpr int kItemPanelPlace = 1002;
inline constexpr int kItemPanelList = 500;
inline constexpr int kItemDiagramKind = 148;
inline constexpr int kItemExtreme = 149;
inline constexpr int kItemAutoSearch = 121;
inline constexpr int kItemSearch = 122;
inline constexpr int kItemMaterials = 123;
inline constexpr int kItemDrawingOptions = 124;
inline constexpr int kItemClipboard = 151;
inline constexpr int kItemDocument = 152;
inline constexpr int kItemBack = 160;
inline constexpr int kItemNext = 170;
inline constexpr int kItemOptions = 204;
inline constexpr int kItemLoadGroups = 300;
inline constexpr int kMsgRefresh = 1124;
inline constexpr int kMsgModelChanged = 1127;
inline constexpr std::intptr_t kDesignDataChanged = 0x8000;
inline constexpr std::intptr_t kActiveGroupsChanged = 0x800;

// What the dialog asks of framecalc through the program's link.
class DesignLink84 {
 public:
  virtual ~DesignLink84() = default;
  // POKE "AktywneObc" with the two group sets.
  virtual void PokeActiveGroups(const rcdesign::LoadSetPair& groups) = 0;
  // The member's data again, for the groups now active.
  virtual void RequestMemberData(rcdesign::ZelbetRecord& record) = 0;
  // Message 1127 to framecalc's window.
  virtual void PostToHost(std::intptr_t wParam, std::intptr_t lParam) = 0;
  // POKE "PrzekrojePreta" with the bar's sections, then their request back
  // into the section table (which replaces its sections: pointers into it
  // are taken again); false when framecalc gave nothing back (the link has
  // told the user, the table is as it was).
  virtual bool PokeSections(const platform::Bytes& block) = 0;
  // REQUEST of a buckling item ("PNDlugoscWyb", "DlugoscWyb"): the bar's
  // 113-byte buckling record, or none when framecalc has no data.
  virtual std::optional<platform::Bytes> RequestBuckling(const std::string& item) = 0;
};

// One design as "Wymiaruj" opens it; the dialog edits what it points to.
struct DesignSession84 {
  DesignContext* Context = nullptr;
  rcdesign::ZelbetRecord* Record = nullptr;
  SectionStateRec84* State = nullptr;
  DesignLink84* Link = nullptr;
  std::int32_t BarNumber = 1;          // the bar in framecalc's model
  std::string TaskName;                // UTF-8, as framecalc named the task
  std::uint16_t Version = 0x0404;      // the program's own version word
  int StartSlot = 0;                   // the sections at the bar's ends
  int EndSlot = 0;
  double X = 0;                        // cursor, m
  int Side = -1;
  int Panel = 0;                       // the panel index, kept between designs
  std::uint32_t DefinedGroups = 0;     // the frame's load groups
  // The run's combination results (valid when the task says so); null
  // without them.
  const framecalc::model::TCombinationArrays* Combinations = nullptr;
  DrawingOptions84 Drawing;
  bool SymmetricBendUp = false;
  bool ReportRunning = false;          // the report is being built: screen-only work waits
};

class TDialogWew84;

// The section window is concdes's, over the shared part of the design
// context; its outline and bars are built by the 1984 rules.
class TDialogZelbet : public framecalc::geometry::TDialogPretaZ,
                      public designpages::TPageHost,
                      public MemberViewHost84,
                      public rcdesign::ZelbetViewHost {
  Q_OBJECT

 public:
  TDialogZelbet(QWidget* owner, DesignSession84& session);
  ~TDialogZelbet() override;

  int CurrentPanel() const { return panel_; }
  DesignSession84& Session() { return session_; }
  SectionStateRec84& State() { return *session_.State; }
  // The section the dialog works on at the cursor.
  const framecalc::sections::TPrzekroj* CurrentSection() const;
  // A panel changed the design data: the member data again, the section at
  // the cursor, the panel refreshed, framecalc told, the results dropped.
  void DesignDataChanged();
  // Makes the panel window of an index (plain titled frames unless set).
  std::function<TDialogWew84*(TDialogZelbet& host, int index)> PanelFactory;
  TDialogWew84* PanelWidget() const { return panelWidget_; }
  TRysPreta* MemberView() const;
  PanelFacts84 Facts() const;
  // The section at the cursor as the table or the dialog's own
  // interpolation gives it.
  const CursorSection& SectionAtCursor() const { return cursorSection_; }
  TPrzekWym* CurrentDesignSection() const { return currentSection_; }
  double CursorX() const;
  int CursorSide() const;
  void MoveCursor(double x, int side);
  // Panel change as the combo, "< Wstecz" and "Dalej >" make it.
  void SelectPanel(int index);
  void StepPanel(int direction);
  // The design of the section at the cursor into the state (run and stored
  // when missing); without a design section there, or without forces, the
  // state holds no design.
  void ShowDesignAtCursor();
  // The shown panel's search ("Wy&szukaj"); true when it moved the cursor.
  bool RunPanelSearch();

  // Replace the small dialogs in tests; false: cancelled.
  std::function<bool(rcdesign::LoadSetPair& groups)> ChooseLoadGroups;
  std::function<void(const std::string& caption, const std::string& text)> ShowMessage;
  // The bar list of the record's groups (concdes's unless set); true: changed.
  std::function<bool()> BarList;
  // Plays the bar list in tests instead of the user.
  std::function<void(rcdesign::TListaWkl& list)> BarListScript;
  // A refused action (the panels' beep; tests count them).
  std::function<void()> Beep;
  // The bar-layout dialog of the section at the cursor (concdes's, over this
  // dialog's section) unless set.
  std::function<void()> BarLayout;
  void OpenBarLayoutDialog();
  // Plays the bar-layout dialog in tests instead of the user.
  std::function<void(rcdesign::TDialogPrety& dialog)> BarLayoutScript;
  // Edits a profile of the member's sections (the section editor unless
  // set); false: left as it was.
  std::function<bool(framecalc::sections::TProfil& profile)> EditProfile;
  rcdesign::TRysPrzekZ* SectionWindow() const { return sectionWindow_; }

  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;

  // MemberViewHost84
  DesignContext& Context() override { return *session_.Context; }
  rcdesign::ZelbetRecord& Record() override { return *session_.Record; }
  const rcdesign::MemberContext& SharedMember() override { return member_; }
  const SectionStateRec84& CursorState() override { return *session_.State; }
  const framecalc::model::TCombinationArrays* Combinations() const override { return session_.Combinations; }
  int ViewPanel() const override { return panel_; }
  int ViewForce() const override { return DiagramKindOnPanel(viewKind_, panel_); }
  int ViewKind() const override { return viewKind_; }
  bool ReportRunning() const override { return session_.ReportRunning; }
  const DrawingOptions84& DrawingSwitches() const override { return session_.Drawing; }
  std::uint32_t DefinedGroups() const override { return session_.DefinedGroups; }
  void LoadGroupsChanged() override;
  void OpenBarList() override;
  void CloseFromView() override;
  rcdesign::TPretGlb* HighlightedGroup() override { return selectedGroup_; }
  const TPrzekUkos* HighlightedObliqueSection() const override;

  // rcdesign::ZelbetViewHost (the section window)
  rcdesign::MemberContext& Member() override { return member_; }
  rcdesign::SectionSlot& Slot() override { return sectionSlot_; }
  const std::array<bool, rcdesign::kDrawFlagCount>& DrawFlags() const override;
  double CursorRelative() const override;
  rcdesign::TPretGlb*& SelectedBarGroup() override { return selectedGroup_; }
  void BarsChanged() override;
  // The member view shows the picked group highlighted.
  void SelectionChanged() override;
  // Placing bars switches their drawing on, as the drawing options keep it.
  void SetDrawFlag(rcdesign::DrawFlag flag, bool on) override;
  void EditSection() override;

  // TPageHost
  void SetPageHelpContext(int context) override { pageHelpContext_ = context; }
  bool SearchFlag() const override;
  void SearchWithPage(designpages::TDialogWew& page) override;
  framecalc::kernel::TResDialog& HostDialog() override { return *this; }

  const std::string& SavedDocumentCaption() const { return savedDocument_; }

 protected:
  void SetupWindow() override;

 private:
  void Recompute(std::intptr_t lParam);
  void RebuildSection(double x);
  void FillPanelList();
  void ShowPanel(int index);
  void AutoSearch();
  void ResetResult();
  void UpdateLoadButton();
  void UpdateMaterialsButton();
  void ExtremeCommand();
  void DiagramCommand();
  void MaterialsCommand();
  void OptionsCommand();
  void DrawingOptionsCommand();
  void LoadGroupsCommand();
  void Message(std::uint16_t caption, std::uint16_t text);

  DesignSession84& session_;
  int panel_ = 0;
  int viewKind_ = 0;
  CursorSection cursorSection_;
  TPrzekWym* currentSection_ = nullptr;
  rcdesign::SectionStateRec sharedState_;
  rcdesign::MemberContext member_;
  rcdesign::SectionSlot sectionSlot_;
  rcdesign::TPretGlb* selectedGroup_ = nullptr;
  rcdesign::TRysPrzekZ* sectionWindow_ = nullptr;
  mutable std::array<bool, rcdesign::kDrawFlagCount> drawFlags_{};
  TDialogWew84* panelWidget_ = nullptr;
  int pageHelpContext_ = 0;
  std::string savedDocument_;
  bool fillingList_ = false;
  bool setUp_ = false;
  bool allEdgesCover_ = false;
};

// A panel's window: its title until the panel's own controls come, the
// host's buttons set for it, and the colours of its result texts.
class TDialogWew84 : public designpages::TDialogWew {
  Q_OBJECT

 public:
  TDialogWew84(TDialogZelbet& host, int index);
  int Index() const { return index_; }
  // Tags above 400 red or dark blue by their text, 401 to 499 bold.
  void ApplyPanelStyles();
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;
  TDialogZelbet& Dialog() const { return host_; }
  // The oblique section this panel is on (the oblique-section panel's current one).
  virtual const TPrzekUkos* ObliqueSectionShown() const { return nullptr; }

 protected:
  void SetupWindow() override;
  // The lParam of the refresh being shown (1: the design data changed).
  std::intptr_t RefreshParam() const { return refreshParam_; }

 private:
  TDialogZelbet& host_;
  int index_;
  std::intptr_t refreshParam_ = 0;
};

}  // namespace concdesold
