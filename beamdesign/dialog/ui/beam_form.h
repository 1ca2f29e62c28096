#pragma once
// The design form of the castellated-beam and corrugated-girder programs
// without its checks: the section drawing over the bar drawing on the left,
// the scrolled column of groups on the right, "&Dokument" and "&Zamknij",
// the status bar with the mass and the checks' message, the drawings'
// menus, the placement kept in the settings store, the front form shown
// beside it. Each program adds its groups and handlers; every handler runs
// guarded, so a failure is shown and the form stays.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framecalc/kernel/ui/form_kv.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QVBoxLayout;

namespace platform {
class SettingsStore;
}
namespace designshell {
class TPrintviewBinding;
}  // namespace designshell
namespace designkernel {
class TRegStorage;
}  // namespace designkernel
namespace designmodule {
class TDesignFloatEdit;
class TFormProfil;
class TLabelRelacji;
class TPret;
class TPretControl;
class TProfil;
class TPrzekroj;
class TRysunek;
class TRysunekControl;
class TZadanie;
}  // namespace designmodule

namespace beamdesign {

// Raises the window over framecalc's and gives it the focus, as a design
// program's windows come up when framecalc's command opens them.
void BringToFront(QWidget& window);

class TBeamFormBase : public framecalc::kernel::TFormKVF {
 public:
  ~TBeamFormBase() override;

  // The front's profile change: poke the bar's sections and fetch again;
  // false when framecalc could not be reached.
  std::function<bool()> OnSectionsChanged;
  // Refreshes printview's preview after a recompute, closes it on hide.
  std::function<void()> OnRecomputed;
  std::function<void()> OnHidden;
  // How the profile picker is shown (modally unless a test answers it).
  std::function<int(designmodule::TFormProfil&)> ExecProfileForm;
  // The front form shown beside the design form.
  QWidget* FrontForm = nullptr;
  // framecalc's main window, the preview's owner window.
  std::uint32_t HostWindow = 0;
  // The program's printview, which the preview goes through (the program
  // owns it; set when the form is tied to the front).
  designshell::TPrintviewBinding* Printview = nullptr;

  // What showing the form does.
  virtual void FormShow() = 0;
  // The checks run again and their results shown.
  virtual void Recompute() = 0;
  // After a change of the mode or the deflection limit: what the checks
  // stand on, then the checks (Recompute unless the program has more).
  virtual void RecomputeDesign() { Recompute(); }
  // The deflected shape over the bar's diagrams.
  virtual void DrawDeflection() = 0;
  // The profile picker on the bar's profile (a double click on the section).
  virtual void ChangeBarProfil() = 0;
  // "&Dokument": printview's preview of the report, not modal.
  void PodgladClick();
  // The report as the preview asks for it.
  virtual std::string BuildReport(std::uint16_t zoom, bool shortForm, int language) = 0;
  // The deflected shape (none in the combination mode).
  designmodule::TRysunek* Deflection() const { return deflection_.get(); }

  // Panel 1's text in its look (red with "!", blue otherwise, bold).
  void ShowStatusPanel1(const QString& text);
  void SavePlacement();
  bool PlacementRestored() const { return placementRestored_; }

  QWidget* PanelRysunkow = nullptr;
  QSplitter* SplitterH = nullptr;
  QSplitter* SplitterV = nullptr;
  designmodule::TRysunekControl* RysPrzek = nullptr;
  designmodule::TPretControl* RysPreta = nullptr;
  QScrollArea* ScrollBox = nullptr;
  QPushButton* Podglad = nullptr;
  QPushButton* Zamknij = nullptr;
  QStatusBar* StatusBar = nullptr;
  QLabel* StatusPanel0 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QMenu* PopupMenuRys = nullptr;
  QMenu* PopupMenuPrzek = nullptr;
  designkernel::TRegStorage* RegStorage = nullptr;
  // The controls both programs' columns have.
  QLabel* LabelMx = nullptr;
  QLabel* LabelVy = nullptr;
  QLabel* LabelN = nullptr;
  QLabel* LabelObc = nullptr;
  QCheckBox* CBEkstremalne = nullptr;
  QCheckBox* CBKomb = nullptr;
  designmodule::TDesignFloatEdit* EOdWezlaA = nullptr;
  designmodule::TDesignFloatEdit* EOdWezlaB = nullptr;
  QCheckBox* CBPodparcieA = nullptr;
  QCheckBox* CBPodparcieB = nullptr;
  QCheckBox* CheckBoxSGU = nullptr;
  QComboBox* CBSGU = nullptr;
  QLabel* LabelSGUa = nullptr;

 protected:
  // The drawings and the empty column; the program adds its groups, then
  // FinishLayout.
  TBeamFormBase(QWidget* owner, const QString& objectName, int width, int height);
  // The column closed, the buttons, the status bar, the menus and the
  // placement of `store` (null: the user's) restored.
  void FinishLayout(platform::SettingsStore* store);

  // The column's parts.
  QGridLayout* Group(const char* title);
  static QLabel* Caption(QGridLayout* grid, const char* text, int row, int column, int span = 1);
  static QLabel* Value(QGridLayout* grid, const char* name, int row, int column);
  // A value label on red (an alarm) or on the form's own face.
  static void ShowRed(QLabel* label, bool red);
  static designmodule::TDesignFloatEdit* Edit(QGridLayout* grid, const char* name, int row, int column, double min,
                                         double max);
  // A relation label over columns 1 to 3 and its limit's text in column 4.
  static designmodule::TLabelRelacji* Relation(QGridLayout* grid, const char* name, const char* limit, int row);
  // The groups both columns have: the section forces with the modes, the
  // offsets from the nodes (the supports are placed by the program), and
  // the deflection with its relation.
  void ForcesGroup();
  QGridLayout* OffsetsGroup();
  designmodule::TLabelRelacji* DeflectionGroup();
  // The handlers of the modes, offsets, supports, the deflection's limit
  // and its reference on the form's design state (`state` is the form's own
  // pointer, read when a handler runs); in beam_form_handlers.h.
  template <class State>
  void ConnectShared(State* const& state);

  void RunGuarded(const char* what, const std::function<void()>& handler);
  // The profile picker on the first profile of the bar's section with the
  // material, hole and kind fixed (and the castellation where
  // `fixCastellation`); the picked profile, when `accept` (null: any) takes
  // it, replaces the section's and framecalc is told. False when nothing
  // changed or framecalc could not be reached.
  bool PickBarProfile(designmodule::TZadanie& task, const designmodule::TPret& bar, bool fixCastellation,
                      const std::function<bool(const designmodule::TProfil&)>& accept);
  // `checks` run with the form busy under the wait cursor, then `show`;
  // the preview is refreshed after.
  void RunRecompute(const std::function<void()>& checks, const std::function<void()>& show);
  // The bar's first section with its axes and dimensions in the section
  // drawing; `beforeAxes`, when given, adds to the drawing under the axes.
  void ShowSection(const designmodule::TZadanie& task, const designmodule::TPret& bar,
                   const std::function<void(designmodule::TRysunek&, designmodule::TPrzekroj&)>& beforeAxes = {});
  // The bar's diagrams of framecalc's results in the bar control.
  void ShowBarDiagrams(const designmodule::TPret& bar);
  // The deflection drawing, shown over the bar control's diagrams.
  void SetDeflection(std::unique_ptr<designmodule::TRysunek> drawing);
  void PlaceFrontForm();
  designmodule::TRysunekControl* ActiveDrawing() const;

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  bool busy_ = false;

 private:
  void BuildMenus();

  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  bool placementRestored_ = false;
  std::unique_ptr<designmodule::TRysunek> deflection_;
};

}  // namespace beamdesign
