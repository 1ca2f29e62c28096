#pragma once
// The dialogs of the connection to a gusset plate (kind 5): the node sketch
// in which the user picks the plate's chords (a left click chord A, a right
// click chord B), the input dialog on template 10500 that edits the node's
// plate and the bar's own offset and weld sizes, and the results on 10510
// to 10513. The rules are gusset_dialog_rules.h's; RegisterGussetDialogs
// plugs the dialogs into the main dialog.
#include <memory>

#include "framecalc/model/model_tables.h"
#include "jointdes/dialog/gusset_dialog_rules.h"
#include "jointdes/dialog/ui/kinds/end_dialogs.h"
#include "jointdes/drawing/ui/kind_sketch_window.h"

namespace jointdes {
struct KindDialogTable;
}  // namespace jointdes

namespace jointdes::dialog {

// The main dialog opens these for kind 5 (items 310 and 320).
void RegisterGussetDialogs(KindDialogTable& table);

// The node with the bars that meet there, the chords in their highlight
// colours and the plate's outline, in a round view about the node.
class TRysWezla final : public drawing::TKindSketchWindow {
  Q_OBJECT

 public:
  // `connections` is the run's node, which outlives the window; `node` is
  // framecalc's record of it (its point and support); a node at the origin
  // without a support when there is none.
  TRysWezla(QWidget* parent, ConnectionNode& connections, const framecalc::model::TWezelRec* node);

  void PaintWindow(platform::Dc& dc) override;
  // The view is the node's: nothing to fit but a repaint.
  void ZoomFit() override;
  // A click at a client point; left picks chord A, right chord B.
  dialog::SketchClick Click(QPoint pos, bool left);

  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;

  std::int32_t NodeNumber() const { return nodeNumber_; }

 private:
  void DrawBar(platform::Dc& dc, std::int32_t bar, platform::Color colour);

  ConnectionNode& connections_;
  std::int32_t nodeNumber_;
  designkernel::Point2 point_{};
  std::shared_ptr<framecalc::model::TPodporaRec> support_;
};

// "Połączenie do blachy wezłowej" (template 10500); closes only with "ZAMKNIJ".
class TDialogBlWz final : public TDialogDane {
  Q_OBJECT

 public:
  // A change sets the report run's gusset flags (`pending`).
  TDialogBlWz(QWidget* owner, checks::TPolaczBlWz& connection, KindContext& context,
              report::GussetReportPending& pending, std::function<void()> changed = {});
  ~TDialogBlWz() override;

  TRysWezla* Sketch() const { return sketch_; }
  dialog::GussetInputRules& Rules() const { return *rules_; }
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;

 private:
  TRysWezla* sketch_ = nullptr;
  std::unique_ptr<dialog::KindDialogItems> items_;
  std::unique_ptr<dialog::GussetInputRules> rules_;
  std::function<void()> changed_;
};

// The results, template 10510 to 10513 by the butt weld and the chord groups.
class TDialogBlWzWyn final : public TEndResultsDialog {
  Q_OBJECT

 public:
  TDialogBlWzWyn(QWidget* owner, checks::TPolaczBlWz& connection);

 protected:
  void SetupWindow() override;

 private:
  bool chordButtWelds_;
};

// The node's plate; a new one with the defaults when the node has none.
GussetRecord& NodeGusset(ConnectionNode& node);

}  // namespace jointdes::dialog
