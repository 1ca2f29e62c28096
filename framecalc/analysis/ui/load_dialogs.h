#pragma once
// The dialogs of one bar's loads: the choice of a new load's kind with its
// preview, and the bar load dialog with the bar view, in which the loads of
// the bar (or a template load for several bars) are edited in place.
#include <cstdint>
#include <functional>
#include <optional>

#include "framecalc/analysis/load_editing.h"
#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::analysis {

inline constexpr int kTemplateNewLoad = 4101;
inline constexpr int kTemplateBarLoads = 4102;
inline constexpr int kTemplateLoadTemplate = 4103;

// LParam bits of message 1124 from the bar view.
inline constexpr std::intptr_t kRefreshPositions = 0x0001;
inline constexpr std::intptr_t kRefreshCaption = 0x0004;
inline constexpr std::intptr_t kRefreshProjectionLabels = 0x0010;
inline constexpr std::intptr_t kRefreshDirection = 0x0100;
inline constexpr std::intptr_t kRefreshValues = 0x1000;
inline constexpr std::intptr_t kRefreshCurrentLoad = 0x1111;
inline constexpr std::intptr_t kRefreshEverything = 0xFFFF;

// The pick of one schedule load (loadcat's Pobierz, through the main
// window's bridge): unit family 6 or 10, the load's identifier (-1 none);
// the result of the library (1 picked, 0 cancelled), none without it.
using PickScheduleLoadFn = std::function<std::optional<int>(int unitFamily, int id, model::TZestaw& record)>;
PickScheduleLoadFn& PickScheduleLoadHook();
// Whether the task has no file name yet; then, before the first link, the
// main window is asked (message 1130) for the project folder.
std::function<bool()>& TaskUnnamedHook();

// The kind of the last new load (RodzajNowegoObc) and the group of the last one (OstatniaGrupaObc).
std::uint8_t& RodzajNowegoObc();
char& OstatniaGrupaObc();

// The preview of a kind on the bar.
class TRysObc : public geometry::TRysPretaBase {
  Q_OBJECT
 public:
  TRysObc(QWidget* owner, int bar);
  std::uint8_t Kind = 0;
  void ZoomFit() override;
  void PaintWindow(platform::Dc& dc) override;
};

class TDialogNoweObc : public kernel::TResDialog {
  Q_OBJECT
 public:
  // `xKind` and `yKind`: whether loads along X (Y) are offered.
  TDialogNoweObc(QWidget* owner, int bar, bool xKind, bool yKind);
  void ItemCommand(int id, int notifyCode) override;
  TRysObc* Preview() const { return preview_; }
  // The kind of the entry at `index`.
  std::uint8_t KindAt(int index) const;

 protected:
  void SetupWindow() override;

 private:
  int bar_;
  bool cable_;
  bool xKind_;
  bool yKind_;
  TRysObc* preview_;
};

class TDialogObcPreta;

// The bar and its loads with the current load's positions, edited by mouse and keys.
class TRysPreta : public geometry::TRysPretaBase {
  Q_OBJECT
 public:
  TRysPreta(TDialogObcPreta* owner, int bar);

  bool Focused = false;
  bool DraggingA = false;
  bool DraggingB = false;
  bool Changed = false;
  ViewSteps Steps;

  model::TObcPretaRec* Current() const;
  // The next (previous) load of an active group; -1 for none.
  int NextLoad() const;
  int PrevLoad() const;
  double Step() const { return Steps.Current(); }
  // The marker follows every change (the picture is drawn again).
  void DrawLoadMarker(bool show);

  void ZoomFit() override;
  void PaintWindow(platform::Dc& dc) override;
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) override;
  void RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void RButtonUp(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Tell(std::intptr_t bits);
  double Along(QPoint pos, double& across) const;
  void PageLoad(int found);
  TDialogObcPreta* dialog_;
};

class TDialogObcPreta : public kernel::TResDialog {
  Q_OBJECT
 public:
  // On load `index` of the bar's list (template 4102), or on `templateLoad`
  // (template 4103, index -1). The dialog fills `groups` from the model.
  TDialogObcPreta(QWidget* owner, WorkingGroups& groups, bool newLoad, int bar, int index,
                  model::TObcPretaRec* templateLoad, int templ);
  ~TDialogObcPreta() override;

  int Bar() const { return bar_; }
  int LoadIndex() const { return index_; }
  // Where the load the dialog was opened on is now in the bar's list (loads
  // deleted before it move it up); -1 once it is deleted, or for a template.
  int OpenedLoadIndex() const { return opened_; }
  void SetLoadIndex(int index);
  model::TObcPretaRec* Current() const;
  TRysPreta* View() const { return view_; }
  WorkingGroups& Groups() { return groups_; }
  LoadValueCoupling& Coupling() { return coupling_; }
  bool IsTemplate() const { return template_ != nullptr; }

  void Refresh(std::intptr_t typing, std::intptr_t bits);
  void ShowScheduleLink();
  void ItemCommand(int id, int notifyCode) override;
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;
  void DeleteLoad();
  void PickScheduleLoad();
  void StepLoad(int direction);

 protected:
  void SetupWindow() override;

 private:
  bool Typing(int id) const;
  void SetValue(int id, double value);
  void SetPosition(int id, double value);
  void Changed();
  // The parts of ItemCommand: the load's values and angle, and its group,
  // factor and schedule factors; true when `id` was theirs.
  bool ValueCommand(int id, model::TObcPretaRec& load, bool change, bool leave, double typed);
  bool GroupCommand(int id, model::TObcPretaRec& load, bool change, bool leave, double typed);
  WorkingGroups& groups_;
  int bar_;
  int index_;
  int opened_;
  model::TObcPretaRec* template_;
  LoadValueCoupling coupling_;
  TRysPreta* view_ = nullptr;
  int decimals_ = 2;
};

}  // namespace framecalc::analysis
