#pragma once
// The section definition window: an MDI child on one section of kind 0 in
// which the user adds, picks, drags, nudges, turns, mirrors, edits, copies,
// pastes and deletes profiles, sets welds, moves the origin of the relative
// coordinates and changes materials and the name. Every action works on the
// section in the section table and tells the main window with message 1127.
// While active it shows its status panel, loads the palette "TOOLBAR_S" and
// adds "&Linie wymiarowe" to the main window's menu "Parametry".
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framecalc/sections/ui/section_windows.h"

class QAction;
class QMdiArea;
class QMenu;

namespace platform {
class TCBViewer;
}

namespace framecalc::sections {

class TProfil;
class TPrzekroj;
class TStatusPrzek;

// The new-profile dialog (opened by Insert and command 10007) as the main
// window wires it: the profile the user made, or nothing after Cancel.
using NewProfileDialog = std::function<std::unique_ptr<TProfil>(QWidget* owner)>;
NewProfileDialog& NewProfileDialogHook();
// The bars follow a section that closing an emptied window removed: numbers
// equal to `removed` become `oldCount` (no section), numbers above it fall
// by one.
using SectionRemovedHandler = std::function<void(int removed, int oldCount)>;
SectionRemovedHandler& SectionRemovedHook();
// The task's saved flag as the main window keeps it: cleared by a weld or a
// rename, read for the save tool.
std::function<void()>& ClearTaskSavedHook();
std::function<bool()>& TaskSavedHook();
// The bar count, for the print tool.
std::function<int()>& BarCountHook();

// The dimension-lines flag every new definition window starts with.
std::uint8_t& DefDimensionLines();

// Commands of the window.
inline constexpr int kCmDefDimensionLines = 10001;
inline constexpr int kCmDefDeleteProfile = 10005;
inline constexpr int kCmDefNewProfile = 10007;
inline constexpr int kCmDefRotateSection = 10008;
inline constexpr int kCmDefMirrorProfile = 10009;
inline constexpr int kCmDefCharacteristics = 10020;
inline constexpr int kCmDefCopyProfile = 1055;
inline constexpr int kCmDefPasteProfile = 1056;
inline constexpr int kSysCmDefPrint = 2000;
inline constexpr int kHelpContextSectionDefinition = 201;

class TOknoPrzekDef : public TOknoPrzek {
  Q_OBJECT

 public:
  TOknoPrzekDef(QWidget* owner, int sectionNo, const std::string& caption);
  ~TOknoPrzekDef() override;

  TStatusPrzek* StatusPanel = nullptr;
  TProfil* CurrentProfile = nullptr;
  QPoint DragStart;
  double RefStartX = 0, RefStartY = 0;
  double AnchorStartX = 0, AnchorStartY = 0;
  bool IgnoreNextClick = false;
  bool Picking = true;
  bool Dragging = false;
  bool ListOpen = false;
  bool NameSetByUser = false;
  double OriginX = 0, OriginY = 0;

  // The edited section, or null when N is beyond the table.
  TPrzekroj* Section() const;
  double CurrentStep() const { return Steps[StepIndex]; }

  void PaintWindow(platform::Dc& dc) override;
  void SetupWindow() override;
  void UpdateData() override;

  void MoveProfile(double dx, double dy);
  void RotateProfile(double angle);
  void SetOrigin(double x, double y);
  void UpdateWelds();
  void EditPosition(int itemToFocus);
  void ShowProfileList();
  void RenameSection();
  void ChangeProfileMaterial();
  void ChangeSectionMaterial();
  void ShowCharacteristics(bool weighted);
  void EditCurrentProfile();

  void CmCopyProfile();
  void CmPasteProfile();
  void CmDimensionLines();
  void CmDeleteProfile();
  void CmNewProfile();
  void CmRotateSection();
  void CmMirrorProfile();
  void SystemCommand(int command);

  // The MDI activation and deactivation of the window.
  void MdiActivate(bool active);

  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) override;
  void RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MButtonDown(QPoint pos);
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  // Characters with Ctrl give their control codes (Ctrl+M is 13, told from
  // Enter by the scan code 50 in the key data's high word).
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;

  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void UsualRefresh();
  void RefreshTools();
  void RefreshStatus();
  void RefreshCaption();
  void PostChange(std::intptr_t flags);
  void SetCurrent(TProfil* profile);
  void ArrowMove(int key);
  void ShiftArrow(int key);
  void ChangeSection(bool forward);
  void AddMenuItems();
  void RemoveMenuItems();
  void WatchActivation();

  platform::TCBViewer* clipboard_ = nullptr;
  QPointer<QAction> menuSeparator_;
  QPointer<QAction> menuDimensionLines_;
  QPointer<QMenu> parametersMenu_;
  bool watched_ = false;
};

// The definition window that edits section n (other than `except`), or null.
TOknoPrzekDef* FindSectionDefinitionWindow(int n, const TOknoPrzekDef* except = nullptr);
// Opens the definition window on section n in the MDI area (maximized when
// the active child is maximized or there is none, which frees that child;
// else in the active child's state), or brings an existing one to the top.
TOknoPrzekDef* OpenSectionDefinitionWindow(QMdiArea* area, int n);

}  // namespace framecalc::sections
