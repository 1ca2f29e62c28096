/*
 * Declares the envelope windows, their bar drawings and the dialogs they open. TOknoKombPr handles
 * messages and keys for the bar windows and reaches the derived classes through a few virtual
 * hooks; the reaction window repeats that pattern on a node-based schematic. The bar dialogs keep
 * their cursor in a drawing object and read it in Refresh, while the node dialog holds its state
 * in Node and Quantity. The results themselves stay in the shared combination arrays.
 */
#pragma once
// The envelope windows: forces, stresses, reactions and node displacements,
// and bar deformations over all load combinations, each value with the
// combination that governs it. A "Komb.:" button makes that combination
// the active load set.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/results/ui/utilisation_dialog.h"

namespace framecalc::results::komb {

// Dialog templates handed to the base constructors; the item numbers used in the dialogs' Refresh
// and ItemCommand refer to them.
inline constexpr int kTemplateStressBarK = 5106;
inline constexpr int kTemplateForceBarK = 5206;
inline constexpr int kTemplateNodeK = 5306;

// The envelope stress reference level, apart from the per-case one.
double& PoziomOdniesieniaKomb();

// Whether the combination results are valid and fit the model.
bool CombinationResultsUsable();
// A "Komb.:" button: the label's combination becomes the active load set
// and the main window hears of it (1127, flag 2048).
void ActivateCombinationLabel(const std::string& label, QWidget* sender);

// What the three bar windows share: message 1127, activation and keys.
class TOknoKombPr : public geometry::TOknoSchPr {
  Q_OBJECT

 public:
  TOknoKombPr(QWidget* owner, const std::string& caption);
  // Set by ComputeScale and multiplied by the user's factor only when painting, so a new factor
  // needs no new computation. It stays 0 until usable results have been scaled.
  double BaseScale = 0;
  bool ShowValues = false;
  // Closes the window when its results no longer apply; callers must not count on the window
  // afterwards.
  void ModelChanged(std::intptr_t flags);
  void UpdateData() override;
  void MdiActivate(bool active) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  // Empty for a window without a diagram of its own, such as the deformation window; UpdateData
  // calls it only while the results are usable.
  virtual void ComputeScale() {}
  // Null means that the window has no adjustable scale, and the '<' and '>' keys are then ignored.
  virtual double* Multiplier() { return nullptr; }
  virtual void Search() = 0;
  virtual void Options() = 0;
  virtual void OpenBarDialog(int /*bar*/, double /*x*/, int /*side*/) {}
  virtual const char* Palette() const = 0;
  virtual int HelpContext() const = 0;
  // Decides on activation whether the menu offers the command for writing values on the diagrams.
  virtual bool HasValuesCommand() const { return false; }

 private:
  // Holds the items added on activation, so that deactivation can take exactly these out again.
  geometry::GeometryMenuItems menu_;
};

class TOknoSilyK : public TOknoKombPr {
  Q_OBJECT

 public:
  explicit TOknoSilyK(QWidget* owner);
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  void ComputeScale() override;
  double* Multiplier() override;
  void Search() override;
  void Options() override;
  void OpenBarDialog(int bar, double x, int side) override;
  const char* Palette() const override { return "Toolbar_RFK"; }
  int HelpContext() const override { return 10520; }
  bool HasValuesCommand() const override { return true; }
  // Shared by the Tab key and the status panel, so both recompute the scale in the same way.
  void CycleForceKind();
};

class TOknoNaprezK : public TOknoKombPr {
  Q_OBJECT

 public:
  explicit TOknoNaprezK(QWidget* owner);
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  void ComputeScale() override;
  double* Multiplier() override;
  void Search() override;
  void Options() override;
  void OpenBarDialog(int bar, double x, int side) override;
  const char* Palette() const override { return "Toolbar_RSK"; }
  int HelpContext() const override { return 10515; }
  void OpenUtilisationChart();
  // The envelope reference level typed in a one-line dialog (0.01 to 10).
  void AskReferenceLevel();
};

class TOknoPrzemK : public TOknoKombPr {
  Q_OBJECT

 public:
  explicit TOknoPrzemK(QWidget* owner);
  sections::TStatusL* CreateStatusPanel() override;
  void Search() override;
  void Options() override;
  const char* Palette() const override { return "Toolbar_RDK"; }
  int HelpContext() const override { return 10540; }
};

// Works on nodes and so cannot derive from TOknoKombPr; changes to the shared message or key
// handling there must be repeated here.
class TOknoReakK : public geometry::TOknoSchWz {
  Q_OBJECT

 public:
  explicit TOknoReakK(QWidget* owner);
  void ModelChanged(std::intptr_t flags);
  void UpdateData() override;
  sections::TStatusL* CreateStatusPanel() override;
  void MdiActivate(bool active) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void Search();
  void OpenNodeDialog(int node);

 private:
  geometry::GeometryMenuItems menu_;
};

class TRysPretaSily : public geometry::TRysPretaZP {
  Q_OBJECT

 public:
  TRysPretaSily(QWidget* owner, int bar, int side, double x, int kind);
  // 0 moment, 1 shear, 2 normal force. It is separate from the window's setting and also selects
  // the rows read by the dialog.
  int Kind;
  void PaintWindow(platform::Dc& dc) override;
};

class TDialogSilyPr : public geometry::TDialogPretaZ {
  Q_OBJECT

 public:
  TDialogSilyPr(QWidget* owner, int bar, double x, int side);
  // An unchecked cast: it relies on the constructor having put a TRysPretaSily into Drawing, and
  // on nothing replacing it with another type.
  TRysPretaSily* Sily() const { return static_cast<TRysPretaSily*>(Drawing); }
  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;
  bool MoveToExtreme(bool maximum);

 private:
  int previousKind_ = -1;
};

class TRysPretaNap : public geometry::TRysPretaZP {
  Q_OBJECT

 public:
  TRysPretaNap(QWidget* owner, int bar, int side, double x);
  void PaintWindow(platform::Dc& dc) override;
};

class TDialogNaprPr : public geometry::TDialogPretaZ {
  Q_OBJECT

 public:
  TDialogNaprPr(QWidget* owner, int bar, double x, int side);
  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;
};

class TDialogWezla : public kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogWezla(QWidget* owner, int node);
  // Numbered from 1; the dialog's next and previous buttons change it while the dialog stays open.
  int Node;
  // Kept when the node changes. Whoever sets it must first clear the max and min marks of the old
  // value.
  int Quantity = 0;
  void Refresh(bool full);
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
};

class TDiagram : public TDialogStWyk {
  Q_OBJECT

 public:
  explicit TDiagram(QWidget* owner);

 protected:
  // Replaces the ratios and markers set by the base class with those of the envelopes.
  void FillChartData() override;
};

}  // namespace framecalc::results::komb
