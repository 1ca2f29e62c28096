#pragma once
// timbdes's design form: the section at the marker, the bar, the joints'
// and nodes' drawings, the page tree with its pages, the status bar with
// the bar's mass. It edits the design state of the current command (the
// front owns it) and asks the check engine to recompute; the handlers hold
// no check logic, the tree's rules are in timbdes/dialog/page_tree.h.
#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "designmodule/kernel/number_geometry.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "timbdes/dialog/form_handlers.h"
#include "timbdes/dialog/page_tree.h"
#include "timbdes/model/drewno_record.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class QGroupBox;
class QRadioButton;
class QLineEdit;
class QVBoxLayout;

namespace platform {
class SettingsStore;
}
namespace designshell {
class TPrintviewBinding;
}  // namespace designshell
namespace framecalc::kernel {
class TFloatEdit;
}

namespace designmodule {
class TDesignFloatEdit;
class TDesignIntEdit;
class TPretControl;
class TRysunekControl;
}  // namespace designmodule

namespace designkernel {
class TRegStorage;
}  // namespace designkernel

namespace timbdes {

class TCheckEngine;
class TJointLink;
class TPolacz0;
class TPolaczTrzpien;
class TPolaczWrab;
class TPolaczPlytkiKol;
struct TDesignState;

class TDialogGL : public framecalc::kernel::TFormKVF {
 public:
  explicit TDialogGL(QWidget* owner = nullptr, platform::SettingsStore* store = nullptr);
  ~TDialogGL() override;

  // The command's state and engine (the front owns both); set before each show.
  void Bind(TDesignState* state, TCheckEngine* engine);
  // The joints' link of the command (the front owns it): their geometry,
  // forces and drawings.
  void SetJoints(TJointLink* joints) { joints_ = joints; }
  // The front's section edit: poke the bar's sections and fetch again; false
  // when framecalc could not be reached.
  std::function<bool()> OnSectionsChanged;
  // Refreshes printview's preview after a recompute, closes it on hide.
  std::function<void()> OnRecomputed;
  std::function<void()> OnHidden;
  // The front form shown beside the design form.
  QWidget* FrontForm = nullptr;
  // framecalc's main window, the preview's owner window.
  std::uint32_t HostWindow = 0;
  // The program's printview, which the preview goes through (the program
  // owns it; set when the form is tied to the front).
  designshell::TPrintviewBinding* Printview = nullptr;

  // "&Dokument": printview's preview of the report, not modal.
  void PodgladClick();
  // The report as the preview asks for it: empty when the marker lies in
  // an end offset with the extremes off.
  std::string BuildReport(std::uint16_t zoom, bool shortForm);

  // Fills every control from the state (what showing the form does) and
  // recomputes.
  void FormShow();
  // Rebuilds the tree for the bar's section at its start.
  void ArrangePages();
  void Recompute();
  void DrawSection();
  // The bars at the node of one end into RysWezla; the joint of that end
  // drawn by itself into RysPolacz.
  void MakeNodeDrawing(bool endA);
  void MakeJointDrawing(bool endA);
  // The joint drawing of an end, with the options' text size.
  std::unique_ptr<designmodule::TRysunek> JointDrawing(bool endA);
  // "Rysunek" and a double click on the joint drawing: the joint drawing
  // form, modally; `beforeShow` lets a test look at it (and close it).
  void RysPolaczDblClick();
  std::function<void(QDialog&)> OnJointFormShown;
  // A click on the node drawing: the bar nearest in direction becomes the
  // joint's joined bar (model coordinates of the node drawing).
  void PickJoinedBarAt(const designmodule::TModelPoint& click);
  // Where the front form goes when the design form shows.
  void PlaceFrontForm();
  // Panel 1's text in its look (red with "!", blue otherwise, bold).
  void ShowStatusPanel1(const QString& text);
  // Selects the node of a tree index (the last one past the end).
  void SelectTreeIndex(int index);
  int SelectedTreeIndex() const;
  // The pages' tags: tree index of each page, -1 when removed.
  const TPageArrangement& Arrangement() const { return arrangement_; }
  // Editing the bar's section as a double click on the section drawing does.
  void EditSection();
  // What follows an accepted edit of the bar's section: framecalc is told,
  // the joints' outlines are built again and the checks recomputed.
  void SectionEdited();
  // "Masa: " with the bar's mass.
  QString MassText() const;
  // The colour the tree draws a node in.
  QColor NodeColour(QTreeWidgetItem* item) const;
  // Saves the placement (what closing the program does).
  void SavePlacement();
  bool PlacementRestored() const { return placementRestored_; }

  // The controls the Parts name.
  QWidget* PanelRysunkow = nullptr;
  QWidget* PanelRysPr = nullptr;
  QWidget* PanelRysPolacz = nullptr;
  QSplitter* SplitterH = nullptr;
  QSplitter* SplitterHP = nullptr;
  QSplitter* SplitterV = nullptr;
  QSplitter* SplitterG = nullptr;
  designmodule::TRysunekControl* RysPrzek = nullptr;
  designmodule::TPretControl* RysPreta = nullptr;
  // Whose design forces the bar's diagrams show.
  QLabel* LabelWykresy = nullptr;
  designmodule::TRysunekControl* RysPolacz = nullptr;
  designmodule::TRysunekControl* RysWezla = nullptr;
  QWidget* PanelCtrl = nullptr;
  QScrollArea* ScrollBoxG = nullptr;
  QScrollArea* ScrollBoxD = nullptr;
  QLabel* LabelObc = nullptr;
  QLabel* LabelMy = nullptr;
  QLabel* LabelMz = nullptr;
  QLabel* LabelVy = nullptr;
  QLabel* LabelVz = nullptr;
  QLabel* LabelN = nullptr;
  designmodule::TDesignFloatEdit* EOdWezlaA = nullptr;
  designmodule::TDesignFloatEdit* EOdWezlaB = nullptr;
  designmodule::TDesignFloatEdit* El1 = nullptr;
  QLabel* SLabelL1 = nullptr;
  QLabel* LabelL1 = nullptr;
  QFrame* BevelL1 = nullptr;
  QTreeWidget* TreeView = nullptr;
  QCheckBox* CBEkstremalne = nullptr;
  QCheckBox* CBKomb = nullptr;
  QStackedWidget* PageControl = nullptr;
  std::array<QWidget*, kPageCount> Pages{};
  framecalc::kernel::TFloatEdit* ExA = nullptr;
  framecalc::kernel::TFloatEdit* ExB = nullptr;
  QPushButton* BXs = nullptr;
  QPushButton* Podglad = nullptr;
  QPushButton* Zamknij = nullptr;
  QStatusBar* StatusBar = nullptr;
  QLabel* StatusPanel0 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QMenu* PopupMenuRys = nullptr;
  QMenu* PopupMenuPrzek = nullptr;
  QMenu* PopupMenuPol = nullptr;
  designkernel::TRegStorage* RegStorage = nullptr;

  // Page controls the arrangement shows or hides.
  QGroupBox* GroupBoxLacznikiZloz = nullptr;
  QLabel* LabelT1 = nullptr;
  QLabel* LabelT2 = nullptr;
  designmodule::TDesignFloatEdit* Et_przew = nullptr;
  designmodule::TDesignFloatEdit* EheA = nullptr;
  designmodule::TDesignFloatEdit* EheB = nullptr;
  designmodule::TDesignFloatEdit* EMa = nullptr;
  designmodule::TDesignFloatEdit* EMb = nullptr;
  designmodule::TDesignFloatEdit* Eq = nullptr;
  designmodule::TDesignFloatEdit* Egammaf = nullptr;
  designmodule::TDesignFloatEdit* EMtor = nullptr;
  designmodule::TDesignFloatEdit* Emi = nullptr;
  designmodule::TDesignFloatEdit* Elwo = nullptr;
  QLineEdit* EPolozOslab = nullptr;
  QTableWidget* GridOslab = nullptr;
  QComboBox* CBRodzPolaczA = nullptr;
  QComboBox* CBRodzPolaczB = nullptr;
  QComboBox* CBRodzPlytkiA = nullptr;
  QComboBox* CBRodzPlytkiB = nullptr;
  QGroupBox* GroupBoxTrzpienA = nullptr;
  QGroupBox* GroupBoxTrzpienB = nullptr;
  QGroupBox* GroupBoxWrabA = nullptr;
  QGroupBox* GroupBoxWrabB = nullptr;
  QGroupBox* GroupBoxPlytkiA = nullptr;
  QGroupBox* GroupBoxPlytkiB = nullptr;
  QLabel* LabelWymiary = nullptr;
  QLabel* LabelCharakterystka = nullptr;
  QLabel* LabelNazwaMater = nullptr;
  QRadioButton* RBGwozdzie = nullptr;
  QRadioButton* RBWkrety = nullptr;
  QRadioButton* RBSruby = nullptr;
  designmodule::TDesignFloatEdit* Ed_lacz = nullptr;
  designmodule::TDesignFloatEdit* EL_lacz = nullptr;
  QLabel* LabelL_lacz1 = nullptr;
  QLabel* LabelL_lacz2 = nullptr;
  QRadioButton* RBgwozdzieP = nullptr;
  QRadioButton* RBWkretyP = nullptr;
  QRadioButton* RBSrubyP = nullptr;
  designmodule::TDesignFloatEdit* Ed_laczP = nullptr;
  designmodule::TDesignFloatEdit* EL_laczP = nullptr;
  QLabel* LabelL_lacz1p = nullptr;
  QLabel* LabelL_lacz2p = nullptr;
  designmodule::TDesignIntEdit* Em_laczP = nullptr;
  designmodule::TDesignIntEdit* En_laczP = nullptr;
  designmodule::TDesignFloatEdit* El2 = nullptr;
  designmodule::TRysunekControl* RysPrzew = nullptr;
  QCheckBox* CBWosiachGL = nullptr;
  QCheckBox* CBPodciecieA = nullptr;
  QCheckBox* CBPodciecieB = nullptr;
  designmodule::TDesignFloatEdit* EpodXA = nullptr;
  designmodule::TDesignFloatEdit* EpodXB = nullptr;
  designmodule::TDesignFloatEdit* EiA = nullptr;
  designmodule::TDesignFloatEdit* EiB = nullptr;
  QGroupBox* RGpodciecieA = nullptr;
  QGroupBox* RGpodciecieB = nullptr;
  std::vector<QRadioButton*> RGpodciecieAItems, RGpodciecieBItems;
  QGroupBox* RGSposobNaDlug = nullptr;
  std::vector<QRadioButton*> RGSposobNaDlugItems;
  designmodule::TDesignFloatEdit* Emi_ = nullptr;
  designmodule::TDesignFloatEdit* Elwo_ = nullptr;
  designmodule::TDesignFloatEdit* ELom = nullptr;
  designmodule::TDesignFloatEdit* ELsgu = nullptr;
  QLabel* LabelLw = nullptr;
  QLabel* LabelLw_ = nullptr;
  QComboBox* ComboZwichrz = nullptr;
  QGroupBox* RadioZwichrz = nullptr;
  std::vector<QRadioButton*> RadioZwichrzItems;
  QGroupBox* GBKlasaTrwania = nullptr;
  QGroupBox* GBKlasaTrwaniaZm = nullptr;
  QGroupBox* GBKlasaUzytkowania = nullptr;
  std::vector<QRadioButton*> KlasaTrwaniaItems, KlasaTrwaniaZmItems, KlasaUzytkowaniaItems;
  QComboBox* CBSGU = nullptr;
  QCheckBox* CheckBoxSGU = nullptr;
  QCheckBox* CheckBoxRemont = nullptr;

  // The value and relation labels of the pages, by name.
  QLabel* ResultLabel(const std::string& name) const;
  // Puts the results of the last recompute on the pages and the tree.
  void ShowResults();
  // The bar with its shear and moment diagrams; the bar's deflected shape
  // (on the deflection page); the packs' or gussets' fastener layout.
  void DrawBarDiagrams();
  void DrawDeflectedShape();
  void DrawSpacerLayout();
  designmodule::TRysunekControl* RysUgiecia = nullptr;

  // The handlers the Parts name beyond the controls' own.
  void PositionsEntered();
  void GridOslabSetEditText(int row, int column);
  // Delete, Enter, Tab or an arrow on the grid's current cell.
  void GridOslabKeyDown(int key);
  void JointKindChosen(bool endA, int item);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct RealEdit;
  struct IntEdit;
  struct CheckEntry;
  static constexpr int kFollowSection = 1;
  static constexpr int kFollowJoint = 2;
  static constexpr int kFollowRepaint = 4;
  designmodule::TDesignFloatEdit* AddEdit(QWidget* parent, const QString& name, const char* label, double min,
                                          double max, std::function<double*()> field, double scale, int follow,
                                          int end = -1);
  designmodule::TDesignIntEdit* AddIntEdit(QWidget* parent, const QString& name, const char* label, int min,
                                           std::function<std::int32_t*()> field, int follow, int end = -1);
  QCheckBox* AddCheck(QWidget* parent, const QString& name, const char* text, std::function<std::uint8_t*()> field,
                      int follow, int end, std::function<void(bool)> extra = {});
  std::vector<QRadioButton*> AddRadios(QGroupBox* box, const std::vector<const char*>& names,
                                       const std::vector<const char*>& texts, const std::function<void(int)>& clicked);
  void BuildJointPages();
  // The joint page's four condition lines: symbol caption, relation, symbol caption.
  void BuildJointResults(bool endA);
  // The joints' own panels after a recompute; `governing` is the label of the governing check.
  void PrepareJointPanels(const std::string& governing);
  void BuildResultLabels();
  QLabel* AddResult(QWidget* page, const char* name, const char* caption, bool relation);
  void FollowUp(int follow, int end);
  TPolaczTrzpien* DowelOf(bool endA) const;
  TPolaczWrab* NotchOf(bool endA) const;
  TPolaczPlytkiKol* PlatesOf(bool endA) const;
  void ShowFastenerLength(QWidget* edit, QLabel* l1, QLabel* l2, bool shown);
  void EnableNotch(bool endA);
  void FillGrid();
  void ShowJointControls();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void BuildLayout();
  // The parts of the layout: the drawings, the panel of the forces, offsets
  // and page tree, the row under them, the status bar; then the connections.
  void BuildDrawingPanels();
  void BuildControlPanel();
  void BuildBottomRow(QVBoxLayout& outer);
  void BuildStatusBar(QVBoxLayout& outer);
  void ConnectLayout();
  void BuildPages();
  // The pages of the tree, one function each, and the edits above the tree.
  void BuildSectionPage();
  void BuildLoadPage();
  void BuildWeakeningPage();
  void BuildNotchPage();
  void BuildBucklingPage();
  void BuildClassPage();
  void BuildSpacedPage();
  void BuildServiceabilityPage();
  void BuildOffsetEdits();
  // The edits' and checks' ways to a field of the design record, while
  // there is one.
  std::function<double*()> DaneField(double TDanePola::*f);
  std::function<std::uint8_t*()> DaneFlag(std::uint8_t TDanePola::*f);
  std::function<std::int32_t*()> DaneInt(std::int32_t TDanePola::*f);
  // A fastener kind's radio: stores the kind, shows or hides its length, recomputes.
  std::function<void(int)> FastenerKindClicked(std::uint8_t TDanePola::*f, designmodule::TDesignFloatEdit** length,
                                               QLabel** l1, QLabel** l2);
  void BuildMenus();
  QMenu* MakeZoomMenu(const QString& extra, const std::function<void()>& extraAction);
  void TreeViewChange();
  void RefreshTreeColours();
  // The fastener diameter edits red where the members are too thin.
  void ShowDiameterColours();
  void RysPretaZnacznik();
  void RysPrzekPaint(designmodule::TRysunekControl& control);
  designmodule::TRysunekControl* ActiveDrawing() const;
  void ShowForces();
  void RunGuarded(const char* what, const std::function<void()>& handler);
  void ScaleToScreen();
  bool JointPageShown() const;
  TPolacz0* JointOf(bool endA) const;

  TDesignState* state_ = nullptr;
  TCheckEngine* engine_ = nullptr;
  TJointLink* joints_ = nullptr;
  TPageArrangement arrangement_;
  bool busy_ = false;
  bool placementRestored_ = false;
  std::vector<std::unique_ptr<RealEdit>> realEdits_;
  std::vector<std::unique_ptr<IntEdit>> intEdits_;
  std::vector<std::unique_ptr<CheckEntry>> checks_;
  TWeakeningGrid grid_;
  std::map<std::string, QLabel*> resultLabels_;
  bool preparingJoints_ = false;
  bool gridFilling_ = false;
  // What the bar's diagrams were last drawn of, for their captions.
  bool diagramsGoverning_ = false;
  std::string diagramGroups_;
};

}  // namespace timbdes
