#pragma once
// jointdes's main connection dialog (TDialogGL, template 10000): the node
// and connection sketches, the kind of the current bar's connection, its
// offset, forces and verdict, and the commands that open the kind's own
// dialogs, the section forces, the report preview, the drawing export and
// the copy and paste of a connection. Every change goes to the node's
// connection list at once and is announced to framecalc by message 1127;
// TMainConnectionDialog shows it for a node run.
//
// A connection kind sees the dialog as the ConnectionDialog its item hooks
// in the KindDialogTable get (items 201..399 are the kind's); it
// opens its input dialogs (TDialogDane) with that dialog as owner
// (dynamic_cast to TDialogGL, a QWidget) and announces a change with
// TDialogGL::PostChanged.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>

#include "designshell/host_window.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/link/node_run.h"
#include "jointdes/model/node_connections_block.h"
#include "jointdes/report/report_run.h"

namespace designshell {
class TPrintviewBinding;
}

namespace jointdes {

class TRysPol;
class TRysWezla;
class TStatus;

inline constexpr int kMainDialogTemplate = 10000;

// Items of template 10000.
inline constexpr int kItemNodeSketch = 1000;
inline constexpr int kItemConnectionSketch = 1001;
inline constexpr int kItemKindList = 400;
inline constexpr int kItemOffset = 110;
inline constexpr int kItemDrawnLength = 111;
inline constexpr int kItemSectionBeside = 112;
inline constexpr int kItemSectionUpright = 113;
inline constexpr int kItemAllSections = 114;
inline constexpr int kItemBisector = 302;
inline constexpr int kItemForces = 330;
inline constexpr int kItemReport = 152;
inline constexpr int kItemExport = 153;
inline constexpr int kItemCopy = 1055;
inline constexpr int kItemPaste = 1056;

// The clipboard of the copy and paste commands: our private type on the
// system clipboard, with the block's bytes as they are.
class TSystemConnectionClipboard final : public ConnectionClipboard {
 public:
  bool HasConnection() const override;
  platform::Bytes ConnectionData() const override;
  void SetConnectionData(platform::Bytes data) override;
};

struct KindDialogTable;

class TDialogGL : public framecalc::kernel::TResDialog, public ConnectionDialog {
  Q_OBJECT

 public:
  // Builds the dialog for the node the run imported: the current bar, the
  // connections bound, placed and calculated.
  // `kinds` holds the kinds' own dialogs and check data; it and the program's
  // printview binding, which the report preview goes through, outlive the dialog.
  TDialogGL(QWidget* owner, NodeRun& run, designshell::THostWindow& host, const KindDialogTable& kinds,
            designshell::TPrintviewBinding& printview);
  ~TDialogGL() override;

  TPolacz0* Current() const { return current_; }
  TRysWezla* NodeSketch() const { return nodeSketch_; }
  TRysPol* ConnectionSketch() const { return connectionSketch_; }
  TStatus* StatusPanel() const { return status_; }
  // True once the bar data could not be had: the program ends.
  bool Ended() const { return ended_; }

  // Message 1124.
  void Refresh(std::uint32_t flags);
  // Message 1127 (design data changed) to framecalc's window.
  void PostChanged();

  // The kind list's rows: (text, data) for every row.
  std::vector<std::pair<std::string, int>> KindRows() const;
  bool PasteEnabled() const;

  // What the program does when the bar data cannot be had (tests record it).
  void SetEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }

  // Commands.
  void KindChanged();
  void OffsetEdited();
  void DrawnLengthEdited();
  void SketchOptionClicked(int item);
  void SectionForces();
  void ReportPreview();
  void ExportDrawing();
  void CopyConnection();
  void PasteConnection();

  void ItemCommand(int id, int notifyCode) override;
  void ShowItem(int id, bool show) override { framecalc::kernel::TResDialog::ShowItem(id, show); }
  // What the kinds' hooks reach.
  using framecalc::kernel::TResDialog::CheckItem;
  void CheckItem(int id, bool checked) override { framecalc::kernel::TResDialog::CheckItem(id, checked ? 1 : 0); }
  // The state before the click while a kind handles that click.
  bool IsItemChecked(int id) const override {
    const bool checked = framecalc::kernel::TResDialog::IsItemChecked(id) == 1;
    return id == clickedBox_ ? !checked : checked;
  }
  void SetItemText(int id, const std::string& text) override {
    framecalc::kernel::TResDialog::SetItemText(id, std::string_view(text));
  }
  void Refresh() override;
  void PostDataChanged() override { PostChanged(); }
  void EnableItem(int id, bool enable) override { framecalc::kernel::TResDialog::EnableItem(id, enable); }
  // The dialog registered for the connection's kind.
  void RunKindDialog(TPolacz0& connection, int item) override;
  // The kind context of the node run, held by the dialog for its life; its
  // report language follows the options whenever it is asked for.
  KindContext& Context() override;

  // Rebuilds the node's drawing list on the connection sketch's mapping.
  void RebuildDrawing();
  // The section-forces dialog's series and commands refresh with 0 and bring the dialog forward.
  NodeRun& Run() { return run_; }
  // What the dialog's reports keep between renders.
  report::ReportRun& Reports() { return reports_; }
  designshell::THostWindow& Host() { return host_; }

 protected:
  void SetupWindow() override;

 private:
  void UpdatePasteButton();
  void ChooseGussetBars(GussetRecord& gusset) const;
  void FetchAllForces();

  NodeRun& run_;
  designshell::THostWindow& host_;
  const KindDialogTable& kinds_;
  designshell::TPrintviewBinding& printview_;
  report::ReportRun reports_;
  KindContext context_;
  TRysWezla* nodeSketch_ = nullptr;
  TRysPol* connectionSketch_ = nullptr;
  TStatus* status_ = nullptr;
  TPolacz0* current_ = nullptr;
  TPolacz0* supporting_ = nullptr;
  TSystemConnectionClipboard clipboard_;
  int clickedBox_ = 0;  // the check box whose click a kind is handling
  std::function<void()> endProgram_;
  bool ended_ = false;
};

// A connection kind's own dialogs: item 310 its input dialog, 320 its
// results, run modally with the main dialog as owner. Kinds plug them in by
// their kind byte at the program's start; a kind without any opens nothing.
using KindDialogRunner = std::function<void(TDialogGL& owner, TPolacz0& connection, int item)>;
// What a kind fetches before each check of the refresh (the column bases'
// buckling data from framecalc); item 330 ends in that refresh too.
using KindCheckData = std::function<void(TDialogGL& owner, TPolacz0& connection)>;
// What the main dialog shows of a kind on its items 201..399 and what a
// click on one of them does; a kind without them shows the items of kind 0.
struct KindItemHooks {
  std::function<void(TPolacz0& connection, ConnectionDialog& dialog)> Prepare;
  std::function<void(TPolacz0& connection, ConnectionDialog& dialog, int item)> Command;
};
// The kinds' dialogs, check data and item hooks by kind byte, filled by the
// program at its start (tests fill their own).
struct KindDialogTable {
  std::map<std::uint8_t, KindDialogRunner> Dialogs;
  std::map<std::uint8_t, KindCheckData> Checks;
  std::map<std::uint8_t, KindItemHooks> Items;
};
void RegisterKindDialogs(KindDialogTable& table, std::uint8_t kind, KindDialogRunner runner);
void RegisterKindCheckData(KindDialogTable& table, std::uint8_t kind, KindCheckData loader);

// The main dialog of the node runs: a TDialogGL shown modally for each node
// (framecalc keeps its window disabled meanwhile), its notices going to the
// run's framecalc window. `beforeShow` (tests) sees the dialog before it runs.
class TMainConnectionDialog final : public MainDialog {
 public:
  // `kinds` and `printview` outlive this object.
  TMainConnectionDialog(const KindDialogTable& kinds, designshell::TPrintviewBinding& printview)
      : kinds_(kinds), printview_(printview) {}
  void Show(NodeRun& run) override;
  void SetBeforeShow(std::function<void(TDialogGL&)> hook) { beforeShow_ = std::move(hook); }

 private:
  const KindDialogTable& kinds_;
  designshell::TPrintviewBinding& printview_;
  std::function<void(TDialogGL&)> beforeShow_;
};

}  // namespace jointdes
