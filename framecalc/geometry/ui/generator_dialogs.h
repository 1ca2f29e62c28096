#pragma once
// The dialogs of the structure generators (templates 3620, 3630, 3640,
// 3650), each with its sketch, and the entry operations that the main
// window calls. A dialog takes its values from the task's generation record
// (defaults without one); OK generates the structure into the model.
#include <QPixmap>
#include <array>

#include "framecalc/geometry/generator_records.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/kernel/ui/window_world.h"

namespace framecalc::geometry {

inline constexpr int kDialogArch1 = 3620;
inline constexpr int kDialogArch2 = 3630;
inline constexpr int kDialogFrame = 3640;
inline constexpr int kDialogTruss = 3650;
// The main window's command that opens the load definition window.
inline constexpr int kCmLoadDefinitionAfterGeneration = 410;
// The first truss type button and bitmap.
inline constexpr int kItemTrussTypeFirst = 551;
inline constexpr int kBitmapTrussTypeFirst = 1551;

// ---- Sketches ----

class TRysLuk1 : public kernel::TWindowWorld {
  Q_OBJECT
 public:
  explicit TRysLuk1(QWidget* parent);
  void PaintWindow(platform::Dc& dc) override;
};

class TRysLuk2 : public kernel::TWindowWorld {
  Q_OBJECT
 public:
  explicit TRysLuk2(QWidget* parent);
  void PaintWindow(platform::Dc& dc) override;
};

class TRysRama : public kernel::TWindowWorld {
  Q_OBJECT
 public:
  explicit TRysRama(QWidget* parent);
  void PaintWindow(platform::Dc& dc) override;
};

class TRysKrat : public kernel::TWindowWorld {
  Q_OBJECT
 public:
  explicit TRysKrat(QWidget* parent);
  int Type = 1;
  void PaintWindow(platform::Dc& dc) override;
};

// ---- Dialogs ----

class TDialogLuk1 : public kernel::TResDialog {
  Q_OBJECT
 public:
  explicit TDialogLuk1(QWidget* owner);
  Arch1Params Values;
  TRysLuk1* Sketch = nullptr;

 protected:
  void SetupWindow() override;
  void OkCommand() override;
};

class TDialogLuk2 : public kernel::TResDialog {
  Q_OBJECT
 public:
  explicit TDialogLuk2(QWidget* owner);
  Arch2Params Values;
  TRysLuk2* Sketch = nullptr;

 protected:
  void SetupWindow() override;
  void OkCommand() override;
};

class TDialogRama : public kernel::TResDialog {
  Q_OBJECT
 public:
  explicit TDialogRama(QWidget* owner);
  FrameParams Values;
  TRysRama* Sketch = nullptr;

 protected:
  void SetupWindow() override;
  void OkCommand() override;

 private:
  void EnableSupportKinds();
};

class TDialogKrat : public kernel::TResDialog {
  Q_OBJECT
 public:
  explicit TDialogKrat(QWidget* owner);
  TrussParams Values;
  // The type read from the record: another type confirmed drops the loads.
  int TypeOpened = 1;
  TRysKrat* Sketch = nullptr;
  std::array<QPixmap, kTrussTypes> TypePictures;

  void SelectTrussType(int type);

 protected:
  void SetupWindow() override;
  void OkCommand() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowAlfa1();
  void PaintTypeButton(int type);
};

// ---- Entry operations (commands 362 to 365, and 310 by the record's kind) ----
// Each shows its dialog modally over `mainWindow`; after OK the node joints
// are set from the bar ends, the main window gets command 410 (the load
// definition window) and message 1127 with flag 4. Cancel changes nothing.
void RunArchGenerator1(QWidget* mainWindow);
void RunArchGenerator2(QWidget* mainWindow);
void RunFrameGenerator(QWidget* mainWindow);
void RunTrussGenerator(QWidget* mainWindow);

}  // namespace framecalc::geometry
