#pragma once
// The per-load-case result windows: forces (520), stresses (510),
// reactions and node results (530) and displacements (540). They show the
// results of the active load set, run the static analysis themselves when
// the results are not valid, and let the user toggle load groups by their
// letters.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/ui/utilisation_dialog.h"
#include "framecalc/sections/ui/section_windows.h"

namespace framecalc::results {

inline constexpr int kCmResultStresses = 510;
inline constexpr int kCmResultForces = 520;
inline constexpr int kCmResultReactions = 530;
inline constexpr int kCmResultDisplacements = 540;
inline constexpr int kCmResultSearch = 10006;
inline constexpr int kCmResultOptions = 630;
inline constexpr int kCmResultValues = 10002;
inline constexpr int kCmUtilisationChart = 10012;

inline constexpr int kTemplateStressBar = 5105;
inline constexpr int kTemplateForceBar = 5205;
inline constexpr int kTemplateNodeResults = 5305;
inline constexpr int kTemplateDisplacementBar = 5401;

// Flags of message 1127 the result windows read.
inline constexpr std::intptr_t kChangeResults = 2;
inline constexpr std::intptr_t kChangeGeometry = 4;
inline constexpr std::intptr_t kChangeActiveSet = 2048;
inline constexpr std::intptr_t kChangeAnalysisFailed = 4096;
// Status refresh codes.
inline constexpr std::int16_t kStatusAll = 4369;
inline constexpr std::int16_t kStatusResults = 273;

// Settings of the result windows for the program's run.
struct ResultWindowSettings {
  int RodzajSily = 0;
  bool WykresGlobalnie = true;
  double MnoznikSkaliSil = 1.0;
  double MnoznikSkaliNaprezen = 1.0;
  double MnoznikSkaliReakcji = 1.0;
  double MnoznikSkaliPrzemieszczen = 1.0;
  int MaterialNaprezen = 0;
  double PoziomOdniesienia = 1.0;
  std::string GrupaPretowWynikow = "1-N";
  // The envelope forces window's own kind and side rule.
  int RodzajSilyKomb = 0;
  bool WykresGlobalnieKomb = true;
  bool ShowValues = true;
};
ResultWindowSettings& ResultSettings();
// The task reset: multipliers 1, the bar group "1-N".
void ResetResultSettings();

// Applies GrupaPretowWynikow to the bar selection; a wrong text is reported
// ("Zła specyfikacja prętów.") and replaced by "1-n".
void ApplyResultBarGroup();
// A letter typed in a result window: toggles a defined group in the active
// set, or with Shift its minimum factor (active permanent groups whose
// factors differ only). Nothing under second-order analysis. True when the
// set changed; the caller tells the main window.
bool ToggleLoadGroupLetter(char letter, bool shift);
// The load-case texts of the per-case panels (items 604, 603, 113).
std::string ResultLoadKindText();
std::string ResultLoadCaseText();
std::string ResultTheoryText();
// Whether the active set is an allowed combination (item 603's colour).
bool ActiveSetAllowed();

// What the four windows share: the refresh protocol of message 1127, the
// keys, the search, options and activation. Each window names its
// multiplier, palette, help context, panel and dialogs.
class TOknoWynikPr : public geometry::TOknoSchPr {
  Q_OBJECT

 public:
  TOknoWynikPr(QWidget* owner, const std::string& caption);

  bool ShowValues = false;
  double BaseScale = 0;

  // Message 1127.
  void ModelChanged(std::intptr_t flags);
  void UpdateData() override;
  void MdiActivate(bool active) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  virtual double& Multiplier() = 0;
  virtual void ComputeScale() = 0;
  virtual void Search() = 0;
  virtual void Options() = 0;
  virtual void OpenBarDialog(int bar, double x, int side) = 0;
  virtual const char* Palette() const = 0;
  virtual int HelpContext() const = 0;
  virtual bool HasValuesCommand() const { return false; }
  // The search captions and the information box of a partial bar group.
  bool ConfirmGroupSearch(const char* caption);

 private:
  geometry::GeometryMenuItems menu_;
};

class TOknoSily : public TOknoWynikPr {
  Q_OBJECT

 public:
  explicit TOknoSily(QWidget* owner);
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  double& Multiplier() override;
  void ComputeScale() override;
  void Search() override;
  void Options() override;
  void OpenBarDialog(int bar, double x, int side) override;
  const char* Palette() const override { return "Toolbar_RF"; }
  int HelpContext() const override { return kCmResultForces; }
  bool HasValuesCommand() const override { return true; }
  void CycleForceKind();
};

class TOknoNaprez : public TOknoWynikPr {
  Q_OBJECT

 public:
  explicit TOknoNaprez(QWidget* owner);
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  double& Multiplier() override;
  void ComputeScale() override;
  void Search() override;
  void Options() override;
  void OpenBarDialog(int bar, double x, int side) override;
  const char* Palette() const override { return "Toolbar_RS"; }
  int HelpContext() const override { return kCmResultStresses; }
  void OpenUtilisationChart();
  // The material list under the panel's "Mat.:" frame; the choice becomes
  // MaterialNaprezen.
  void ChooseMaterial();
  // The reference level typed in a one-line dialog (0.01 to 10).
  void AskReferenceLevel();
};

class TOknoPrzem : public TOknoWynikPr {
  Q_OBJECT

 public:
  explicit TOknoPrzem(QWidget* owner);
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  double& Multiplier() override;
  void ComputeScale() override;
  void Search() override;
  void Options() override;
  void OpenBarDialog(int bar, double x, int side) override;
  const char* Palette() const override { return "Toolbar_RD"; }
  int HelpContext() const override { return kCmResultDisplacements; }
};

// Node picking: the reactions and the results of a node.
class TOknoReak : public geometry::TOknoSchWz {
  Q_OBJECT

 public:
  explicit TOknoReak(QWidget* owner);
  bool ShowValues = true;
  double BaseScale = 0;
  void ModelChanged(std::intptr_t flags);
  void UpdateData() override;
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  void MdiActivate(bool active) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The node with the largest displacement becomes current; its dialog opens.
  void Search();
  void Options();
  void OpenNodeDialog(int node);

 private:
  geometry::GeometryMenuItems menu_;
};

// ---- bar and node dialogs

// The bar drawing of the forces dialog: the diagram of the dialog's kind.
class TRysPretaSily : public geometry::TRysPretaZP {
  Q_OBJECT

 public:
  TRysPretaSily(QWidget* owner, int bar, int side, double x, int kind);
  int Kind;
  void PaintWindow(platform::Dc& dc) override;
};

class TDialogSilyPr : public geometry::TDialogPretaZ {
  Q_OBJECT

 public:
  TDialogSilyPr(QWidget* owner, int bar, double x, int side);
  TRysPretaSily* Sily() const { return static_cast<TRysPretaSily*>(Drawing); }
  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;
  // Items 650 and 651: the cursor to the largest or smallest value.
  bool MoveToExtreme(bool maximum);
  // Item 652: the cursor to the nearest zero.
  bool MoveToZero();
};

// The stresses dialog's bar drawing: T, N and M of the bar.
class TRysPretaNaprez : public geometry::TRysPretaZP {
  Q_OBJECT

 public:
  TRysPretaNaprez(QWidget* owner, int bar, int side, double x);
  void PaintWindow(platform::Dc& dc) override;
};

class TDialogNaprezPr;

// The section at the stresses dialog's cursor with the stress distribution
// across it: of the whole section, or for a composite section faint per
// material with the view's own material marked.
class TRysPrzekNap : public sections::TOknoPrzekZM {
  Q_OBJECT

 public:
  TRysPrzekNap(TDialogNaprezPr* owner, int startSection, int endSection);
  int Material = 0;
  double StressScale = 0;
  void Reinitialise(int startSection, int endSection);
  // The section at x on the bar and its stress lines under N and M, kept
  // for the repaints; Clear leaves the section without lines.
  void ShowAt(int bar, double x, double n, double m);
  void Clear();
  void PaintWindow(platform::Dc& dc) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  sections::TPrzekroj* VaryingSection() const override;

 private:
  TDialogNaprezPr* dialog_;
  TSectionAlongBar section_;
  TSectionStressLines lines_;
};

class TDialogNaprezPr : public geometry::TDialogPretaZ {
  Q_OBJECT

 public:
  TDialogNaprezPr(QWidget* owner, int bar, double x, int side);
  TRysPrzekNap* SectionView;
  int& ViewMaterial() { return SectionView->Material; }
  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
};

// The deformed bar: the current results, under second order also the
// first-order shape in half colour.
class TRysPretaPrzem : public geometry::TRysPretaZ {
  Q_OBJECT

 public:
  TRysPretaPrzem(QWidget* owner, int bar);
  double SkalaDeformacjiPreta = 0;
  void PaintWindow(platform::Dc& dc) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
};

class TDialogPrzemPr : public geometry::TDialogPretaZ {
  Q_OBJECT

 public:
  TDialogPrzemPr(QWidget* owner, int bar);
  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;
};

// The surroundings of a node, its support and reaction, clipped to an
// ellipse in the middle of the sketch.
class TRysWezla : public geometry::TOknoSch {
  Q_OBJECT

 public:
  TRysWezla(QWidget* owner, int node);
  int Node;
  void PaintWindow(platform::Dc& dc) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
};

class TDialogWezla : public kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogWezla(QWidget* owner, int node);
  int Node;
  TRysWezla* Sketch;
  void Refresh();
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
};

// The utilisation chart of the stresses window: per bar the largest ratio
// for the chosen material, the marker the smallest axial force.
class TDiagram : public TDialogStWyk {
  Q_OBJECT

 public:
  explicit TDiagram(QWidget* owner);

 protected:
  void FillChartData() override;
};

}  // namespace framecalc::results
