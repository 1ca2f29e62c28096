#pragma once
// The schematic windows of the frame: TOknoSch draws the model with its
// display switches and fits the picture to it; TOknoSchPr and TOknoSchWz
// add a current bar or node picked by mouse or keys, with a status panel;
// the Ms variants add a multiple selection (Shift+click, Shift+drag).
#include <array>
#include <cstdint>
#include <string>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::sections {
class TStatusL;
}

namespace framecalc::geometry {

// The display switches' commands and the print item of the system menu.
inline constexpr int kCmDimensionLines = 10001;
inline constexpr int kCmLoadValues = 10002;
inline constexpr int kCmNumbering = 10003;
inline constexpr int kCmLoadScheme = 10004;
inline constexpr int kSysCmPrint = 2000;
inline constexpr int kHelpContextSchematic = 310;
// Texts of the group error.
inline constexpr std::uint16_t kTextBarsCaption = 18;   // "Pręty"
inline constexpr std::uint16_t kTextBadBarGroup = 20;   // "Zła specyfikacja prętów."

struct SchematicGlobals {
  bool ShowNumbersDefault = true;
  bool ShowLoadsDefault = false;
  bool ShowDimensionLinesDefault = false;
  std::int32_t LastCurrentBar = 0;
  std::int32_t LastCurrentNode = 0;
};
SchematicGlobals& Schematic();
void ResetSchematicGlobals();

class TOknoSch : public kernel::TWindowWorldZoom {
  Q_OBJECT

 public:
  TOknoSch(QWidget* owner, const std::string& caption);

  bool ShowNumbers;
  bool ShowLoads;
  bool ShowDimensionLines;
  bool ShowLoadValues = true;
  bool GreyUnselected = false;

  virtual std::string WindowKey() const { return "KV_WindowS"; }
  void PaintWindow(platform::Dc& dc) override;
  void ZoomFit() override;
  // Command 1130: the node fit, then the extent the drawing really takes.
  void CmZoomFitTwoStages();
  // Message 1129: checks the display items of a menu (WParam: its QMenu*;
  // actions carry their command as data).
  void CheckDisplayItems(std::intptr_t menu);
  // WM_SYSCOMMAND: 2000 asks the main window to print this window.
  void SystemCommand(int command);

  // The model as this window draws it: the process-wide one unless the
  // window was given tables of its own (a design run's member view).
  const model::TModelTables& ModelTables() const { return tables_ != nullptr ? *tables_ : model::Model(); }
  // Null: the process-wide model again. The tables outlive the window.
  void SetModelTables(const model::TModelTables* tables) { tables_ = tables; }
  // A drawing context for the window's current mapping.
  StructureFlags Flags() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  const model::TModelTables* tables_ = nullptr;
};

class TOknoSchPr : public TOknoSch {
  Q_OBJECT

 public:
  TOknoSchPr(QWidget* owner, const std::string& caption);
  ~TOknoSchPr() override;

  sections::TStatusL* StatusPanel = nullptr;
  bool IgnoreNextClick = false;
  std::int32_t CurrentBar = 1;

  void SetupWindow() override;
  void PaintWindow(platform::Dc& dc) override;
  void DrawBar(platform::Dc& dc, int bar, bool highlighted);
  // Asks for a bar-group text on template `templ` and selects those bars;
  // the dialog's last modal result.
  virtual int SelectGroup(std::string& selection, int templ);
  // Activation as an MDI child: true when this window became active.
  virtual void MdiActivate(bool active);
  // The status panel a derived window shows while it is active; none here.
  virtual sections::TStatusL* CreateStatusPanel() { return nullptr; }
  void UpdatePanel();

  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;

 protected:
  // Redraws the old current bar normally and makes `bar` current, highlighted.
  void MakeCurrent(int bar);
  // The bar nearest the world point within the tolerance, 0 for none.
  int PickBar(double x, double y) const;
  void focusInEvent(QFocusEvent* event) override;
  // A window put into an MDI sub-window follows that one's activation.
  bool event(QEvent* event) override;
};

class TOknoSchPrMs : public TOknoSchPr {
  Q_OBJECT

 public:
  TOknoSchPrMs(QWidget* owner, const std::string& caption);

  bool HasSelection = false;
  platform::Rect SelectRect{-1, -1, -1, -1};
  std::array<std::uint8_t, model::kMaxBars + 1> Selected{};  // 1-based

  void PaintWindow(platform::Dc& dc) override;
  void ClearSelection();
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
};

class TOknoSchWz : public TOknoSch {
  Q_OBJECT

 public:
  TOknoSchWz(QWidget* owner, const std::string& caption);
  ~TOknoSchWz() override;

  sections::TStatusL* StatusPanel = nullptr;
  bool IgnoreNextClick = false;
  std::int32_t CurrentNode = 1;

  void SetupWindow() override;
  void PaintWindow(platform::Dc& dc) override;
  virtual void DrawNode(platform::Dc& dc, int node, bool highlighted);
  virtual void MdiActivate(bool active);
  virtual sections::TStatusL* CreateStatusPanel() { return nullptr; }
  void UpdatePanel();

  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;

 protected:
  void MakeCurrent(int node);
  // The nearest node within the tolerance, 0 for none.
  int PickNode(double x, double y) const;
  void focusInEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
};

class TOknoSchWzMs : public TOknoSchWz {
  Q_OBJECT

 public:
  TOknoSchWzMs(QWidget* owner, const std::string& caption);

  bool HasSelection = false;
  platform::Rect SelectRect{-1, -1, -1, -1};
  std::array<std::uint8_t, model::kMaxNodes + 1> Selected{};  // 1-based

  void PaintWindow(platform::Dc& dc) override;
  void ClearSelection();
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
};

}  // namespace framecalc::geometry
