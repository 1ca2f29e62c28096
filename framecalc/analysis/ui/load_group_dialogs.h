#pragma once
// The dialogs on the load groups and on many loads at once: the group list
// with its group and self-weight dialogs, the relation table, the
// combination criteria and the change of selected loads. Each writes the
// model at once and posts 1127 to the main window with what changed.
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framecalc/analysis/group_edits.h"
#include "framecalc/analysis/load_editing.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/ui/res_dialog.h"

class QAbstractScrollArea;
class QPushButton;
class QScrollArea;

namespace framecalc::analysis {

// Templates.
// Main window commands of the group, relation and criteria forms.
inline constexpr int kCmLoadGroups = 420;
inline constexpr int kCmGroupRelations = 430;
inline constexpr int kCmCombinationCriteria = 440;

inline constexpr int kTemplateGroupList = 4201;
inline constexpr int kTemplateSelfWeight = 4202;
inline constexpr int kTemplateGroup = 4205;
inline constexpr int kTemplateRelations = 4301;
inline constexpr int kTemplateCriteriaList = 4401;
inline constexpr int kTemplateCriterion = 4402;
inline constexpr int kTemplateLoadChange = 4152;


// Texts.
inline constexpr std::uint16_t kTextLoadsCaption = 37;  // "Obciążenia"

// Posts 1127 to the main window.
void PostModelChanged(std::intptr_t sender, std::intptr_t flags);

class TDialogWspCW : public kernel::TResDialog {
  Q_OBJECT
 public:
  explicit TDialogWspCW(QWidget* owner);
};

class TDialogGrObc : public kernel::TResDialog {
  Q_OBJECT
 public:
  explicit TDialogGrObc(QWidget* owner);
  std::uint8_t Kind = model::kGroupVariable;
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;

 private:
  void ChooseKind(std::uint8_t kind);
};

class TListaGrupObc : public kernel::TResDialog {
  Q_OBJECT
 public:
  explicit TListaGrupObc(QWidget* owner);
  void ItemCommand(int id, int notifyCode) override;
  void Fill(int selection);
  void DeleteGroup();
  void EditRow();

 protected:
  void SetupWindow() override;
};

// One cell of the relation grid.
class TPrzycisk;
class TWinTabRelac;

class TRelacjeGrupObc : public kernel::TResDialog {
  Q_OBJECT
 public:
  explicit TRelacjeGrupObc(QWidget* owner);
  ~TRelacjeGrupObc() override;

  RelationEditor& Editor() { return editor_; }
  TWinTabRelac* Grid() const { return grid_; }
  // A key on cell (i, j): a letter, Delete (with Ctrl), the control
  // characters of the bulk keys, space, or the arrows.
  // False for a key the grid leaves to the dialog (Enter, Esc).
  bool CellKey(int i, int j, int key, Qt::KeyboardModifiers mods, const QString& text);
  void CellDoubleClick(int i, int j);
  void FocusCell(int i, int j);
  void RefreshCells();
  void Describe(int i, int j);
  QPushButton* Cell(int i, int j) const;
  // The strips of group letters above and left of the grid.
  QWidget* ColumnHeader() const { return columnHeader_; }
  QWidget* RowHeader() const { return rowHeader_; }

 protected:
  void SetupWindow() override;
  void OkCommand() override;

 private:
  RelationEditor editor_;
  TWinTabRelac* grid_ = nullptr;
  QWidget* columnHeader_ = nullptr;
  QWidget* rowHeader_ = nullptr;
  QScrollArea* scroll_ = nullptr;
};

class TDialogKombObc : public kernel::TResDialog {
  Q_OBJECT
 public:
  explicit TDialogKombObc(QWidget* owner);

 protected:
  void SetupWindow() override;
  bool CanClose() override;
};

class TListaKombObc : public kernel::TResDialog {
  Q_OBJECT
 public:
  explicit TListaKombObc(QWidget* owner);
  void ItemCommand(int id, int notifyCode) override;
  void Fill(int criterion);
  void ClearCriterion();
  void EditCriterion();

 protected:
  void SetupWindow() override;
};

class TZmienObc : public kernel::TResDialog {
  Q_OBJECT
 public:
  TZmienObc(QWidget* owner, std::vector<LoadRef> loads);
  // Where the loads are after OK.
  const std::vector<LoadRef>& Loads() const { return loads_; }

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  std::vector<LoadRef> loads_;
};

// Commands 420, 430 and 440 of the main window: nothing without bars.
void CmLoadGroups(QWidget* mainWindow);
void CmGroupRelations(QWidget* mainWindow);
void CmCombinationCriteria(QWidget* mainWindow);

}  // namespace framecalc::analysis
