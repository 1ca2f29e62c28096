#pragma once
// The section definition form "Przekrój": the user builds one cross-section
// from placed profiles on a drawing (selecting, dragging with snapping,
// anchoring, adding, changing and deleting them), or a built-up timber
// section from one of eight layouts, picks its material and sees its
// properties after every change. The form edits its own deep copy.
//
// Hand-over: the design dialog creates the form, SetPrzekroj with the bar's
// section, disables RadioMater and RadioGroup, exec(), and on Accepted puts
// TakePrzekroj in place of the bar's section.
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "designmodule/kernel/cross_section.h"
#include "designmodule/kernel/section_form_rules.h"
#include "designmodule/kernel/ui/rysunek_control.h"
#include "framecalc/kernel/ui/float_edit.h"
#include "framecalc/kernel/ui/form_kv.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QToolButton;
class QButtonGroup;

namespace designkernel {
class TRegStorage;
}  // namespace designkernel

namespace designmodule {

class TRadioGroup;
class TFDefPrzek;

// The drawing control of composite sections: XOR feedback on its back
// buffer between full paints, and double clicks told to the form.
class TSectionRysunekControl : public TRysunekControl {
  Q_OBJECT

 public:
  explicit TSectionRysunekControl(QWidget* parent = nullptr) : TRysunekControl(parent) {}
  // Draws on the back buffer now, with the mapping's device set to it.
  void DrawFeedback(const std::function<void(const TRysCanvas&)>& draw);
  std::function<void(QPoint)> OnDblClick;

 protected:
  // A press on the control takes the focus (and its refit) before the form
  // maps the press, so the drag starts and its feedback is drawn in the
  // mapping that stays.
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TFDefPrzek : public framecalc::kernel::TFormKVF {
  Q_OBJECT

 public:
  static constexpr int kHelpContext = 1000300;
  static constexpr int kHelpSkladany = 1000301;
  static constexpr int kHelpStal = 1000302;
  static constexpr int kHelpDrew = 1000303;

  explicit TFDefPrzek(QWidget* owner = nullptr);
  ~TFDefPrzek() override;

  // Takes a deep copy of the section; the caller keeps its own.
  void SetPrzekroj(const TPrzekroj& source);
  // Hands the section over and forgets it.
  std::unique_ptr<TPrzekroj> TakePrzekroj();
  TPrzekroj* Przekroj() const { return section_.get(); }

  int CurrentProfile() const { return current_; }
  void SetCurrentProfile(int index) { current_ = index; }
  TModelPoint Crosshair() const { return crosshair_; }
  bool DraggingProfile() const { return draggingProfile_; }
  bool DraggingCrosshair() const { return draggingCrosshair_; }
  // The help topic of the page in front.
  int HelpContext() const;

  // Controls, named as the form names them.
  QLineEdit* ENazwa = nullptr;
  TRadioGroup* RadioGroup = nullptr;
  QGroupBox* GroupBox = nullptr;
  QLabel *LabelX = nullptr, *LabelY = nullptr, *LabelAlfa = nullptr, *LabelJx = nullptr, *LabelJy = nullptr,
         *LabelDxy = nullptr, *LabelJxg = nullptr, *LabelJyg = nullptr, *LabelWx1 = nullptr, *LabelWy1 = nullptr,
         *LabelWx2 = nullptr, *LabelWy2 = nullptr, *LabelA = nullptr, *LabelM = nullptr;
  TRadioGroup* RadioMater = nullptr;
  QListWidget* ListaMater = nullptr;
  QStackedWidget* PageControl = nullptr;
  QWidget* TabSkladany = nullptr;
  QWidget* TabStal = nullptr;
  QWidget* TabDrew = nullptr;
  QToolBar* ToolBar = nullptr;
  TSectionRysunekControl* RysControl = nullptr;
  TRysunekControl* RysPrzekDrew = nullptr;
  QGroupBox* GroupBoxDrew = nullptr;
  std::array<QToolButton*, 8> LayoutButtons{};  // SpeedButton0..3, 6..9
  framecalc::kernel::TFloatEdit *Ehf = nullptr, *Ebf = nullptr, *Ehw = nullptr, *Ebw = nullptr, *Ebeta = nullptr;
  QLabel *Labelhf = nullptr, *Labelbf = nullptr, *Labelhw = nullptr, *Labelbw = nullptr;
  QPushButton *OK = nullptr, *Anuluj = nullptr, *Pomoc = nullptr;
  QAction *NowyPrf = nullptr, *UsunPrf = nullptr, *ZmienPrf = nullptr, *PozPrf = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QMenu* PopupMenu2 = nullptr;
  QAction *Powieksz = nullptr, *Pomniejsz = nullptr, *Wycinek = nullptr, *Dopasuj = nullptr;
  designkernel::TRegStorage* FormStorage1 = nullptr;

  // The picker that the profile actions open; tests put in their own
  // (true for OK, with the profile to take).
  std::function<std::unique_ptr<TProfil>(const TProfil& start, bool kindEnabled, bool materEnabled)> PickProfile;

  // The handlers, as the user's actions run them (mouse positions in the
  // drawing control's client pixels).
  void RysControlMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos);
  void RysControlMouseMove(QPoint pos);
  void RysControlMouseUp(Qt::MouseButton button);
  void RysControlDblClick(QPoint pos);
  void NowyPrfExecute();
  void ZmienPrfExecute();
  void UsunPrfExecute();
  void RadioGroupClick(int index);
  void RadioMaterClick();
  void ListaMaterClick();
  void GroupBoxDrewClick(std::uint8_t kind);
  void EDrewExit();
  void ENazwaExit();
  void OKClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildTimberPage();
  void FormShow();
  void DrawSection();
  void ShowProperties();
  void ListMaterials();
  void MaterialCommonSteps();
  void DrawTimberPreview();
  void FillTimberEdits();
  void ShowTimberDims(const TTimberDims& d);
  TTimberDims TimberDims();
  void CheckLayoutButton();
  void DrawCrosshairXor();
  void DrawXorOutline();
  void RysControlPaint(TRysunekControl& control);
  TModelPoint ToModel(QPoint pos);
  double SnapDistance();
  void ShowHelp();
  void ActiveControlZoom(int which);
  void SavePlacement();

  std::unique_ptr<TPrzekroj> section_;
  int current_ = 0;
  TModelPoint crosshair_;
  TModelPoint lastMouse_;
  bool draggingProfile_ = false;
  bool draggingCrosshair_ = false;
  bool placementSaved_ = false;
  // Kinds without a layout are turned from these profiles, never again
  // from their last turn.
  std::vector<std::unique_ptr<TProfil>> timberBase_;
  QButtonGroup* layoutGroup_ = nullptr;
};

}  // namespace designmodule
