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

#include "concdes/dialog/panel_core.h"
#include "concdes/rcmodel/design_context.h"
#include "concdes/shell/zelbet_run.h"
#include "framecalc/geometry/ui/bar_drawings.h"
#include "steeldes/dialogs/base/ui/dialog_wew.h"

namespace concdes {

inline constexpr int kTemplateZelbet = 8000;
inline constexpr int kItemPanelPlace = 1002;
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

class TDialogWewZelbet;

class TDialogZelbet : public framecalc::geometry::TDialogPretaZ, public steeldes::TPageHost {
  Q_OBJECT

 public:
  TDialogZelbet(QWidget* owner, ZelbetRun& run, const DesignDialogArgs& args);
  ~TDialogZelbet() override;

  ZelbetRun& Run() { return run_; }
  ZelbetRecord& Record() { return *args_.Record; }
  int CurrentPanel() const { return holder_.CurrentIndex(); }
  TDialogWewZelbet* PanelWidget() const;
  PanelFacts Facts() const;
  // The working record of the design section under the cursor.
  SectionStateRec& SectionState() { return state_; }
  // The force the member view shows and searches: 0 M, 1 T, 2 N; 0 in every new dialog.
  int ShownForce = 0;
  // The status text number shown in item 200 (0: none).
  std::uint16_t StatusTextId = 0;
  // Chooses the load groups (the load-group dialog); false: cancelled.
  std::function<bool(LoadSetPair& groups)> ChooseLoadGroups;

  // Text 830 with the active groups on 300, enabled unless the envelope governs.
  void UpdateLoadButton();
  // The report of every applicable panel; empty when the template is missing.
  std::string BuildReport();

  // Message 1124.
  std::intptr_t HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam, bool& handled) override;
  void ItemCommand(int id, int notifyCode) override;

  // TPageHost
  void SetPageHelpContext(int context) override { pageHelpContext_ = context; }
  int PageHelpContext() const { return pageHelpContext_; }
  bool SearchFlag() const override;
  void SearchWithPage(steeldes::TDialogWew& page) override;
  framecalc::kernel::TResDialog& HostDialog() override { return *this; }

  // Panel change as the list, "< Wstecz" and "Dalej >" make it.
  void SelectPanel(int index);
  void StepPanel(int direction);

 protected:
  void SetupWindow() override;

 private:
  void RefreshDialog(std::intptr_t lParam);
  void FillPanelList();
  void LoadGroupsCommand();
  void ShowPanelWidget(TDialogWewCore& panel);

  ZelbetRun& run_;
  DesignDialogArgs args_;
  PanelHolder holder_;
  SectionStateRec state_;
  char shape_ = 'B';  // shape letter of the first profile at the bar's start
  int pageHelpContext_ = 0;
  bool stepping_ = false;
  bool fillingList_ = false;
};

// The panel's window: its title until the panel's own controls come, the
// host's buttons set for it, and the result colours.
class TDialogWewZelbet : public steeldes::TDialogWew {
  Q_OBJECT

 public:
  TDialogWewZelbet(TDialogZelbet& host, int index);
  ~TDialogWewZelbet() override;
  int Index() const { return index_; }
  // Colours and weights of the result texts (tags 401 to 599) as they stand.
  void ApplyPanelStyles();
  std::intptr_t HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam, bool& handled) override;

 protected:
  void SetupWindow() override;

 private:
  TDialogZelbet& host_;
  int index_;
};

// The design dialog as the run opens it: modal, or handed to `Script`
// (tests) which plays the user and closes it.
class ZelbetDesignDialog final : public DesignDialog {
 public:
  void Show(ZelbetRun& run, const DesignDialogArgs& args) override;
  std::function<void(TDialogZelbet& dialog)> Script;
};

}  // namespace concdes
