#pragma once
// Drawings of one bar inside dialogs: TRysPreta0 shows the bar with its end
// labels and a length dimension in one of three projections; TRysPretaZ
// adds the loads and a cursor across the bar that splits the dimension,
// moved by keys and mouse; TRysPretaZP's cursor also marks a side. The
// dialog bases TDialogPreta0 and TDialogPretaZ host them, step through the
// bars and keep the position edits in step with the cursor.
#include <QFont>
#include <array>
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::kernel {
class TRangeRealValidator;
}

namespace framecalc::geometry {

// Items of the single-bar dialogs.
inline constexpr int kItemDrawingPlace = 1000;
inline constexpr int kItemPosition = 101;
inline constexpr int kItemRelativePosition = 103;
inline constexpr int kItemStep = 105;
inline constexpr int kItemPositionLabel = 113;
inline constexpr int kItemNextBar = 118;
inline constexpr int kItemPreviousBar = 119;
inline constexpr int kItemProjection = 150;
// LParam bits of message 1124.
inline constexpr std::intptr_t kRefreshProjection = 1;
inline constexpr std::intptr_t kRefreshLabels = 2;  // the result dialogs' labels and caption
inline constexpr std::intptr_t kRefreshBar = 4;
inline constexpr std::intptr_t kRefreshAll = 0xFFFF;

inline constexpr std::array<const char*, 3> kProjectionLetters{"X", "Y", "S"};
inline constexpr std::array<const char*, 3> kPositionLabels{"x:", "y:", "s:"};

// The part both drawings share: the bar, its projection and the length factors.
class TRysPretaBase : public TOknoSch {
  Q_OBJECT

 public:
  TRysPretaBase(QWidget* owner, int bar);

  std::int32_t Bar;
  std::uint8_t ProjectionMode = 2;
  std::array<double, 3> Factors{};

  // Factors and span limits of the bar now in Bar.
  virtual void SetBarData();
  double BarLength() const;
  void ZoomFitMargin(double margin);
  // Steps 1 and 3 to 7 of the painting: the bar, its end labels and the
  // dimension line (offset `off` in world units), with the total length when `lengthText`.
  void PaintBarAndDimension(platform::Dc& dc, double off, bool lengthText);
  // The dimension line's ends after projection and its direction.
  struct DimensionGeometry {
    double XA, YA, XB, YB, XC, YC;  // ends and the cursor point
    double Ux, Uy, Off;
  };
  DimensionGeometry Dimension(double off, double cursorX) const;
};

class TRysPreta0 : public TRysPretaBase {
  Q_OBJECT

 public:
  TRysPreta0(QWidget* owner, int bar);
  void ZoomFit() override;
  void PaintWindow(platform::Dc& dc) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
};

class TRysPretaZ : public TRysPretaBase {
  Q_OBJECT

 public:
  TRysPretaZ(QWidget* owner, int bar);

  bool HasFocus = false;
  bool Dragging = false;
  double CursorX;

  void SetBarData() override;
  void ZoomFit() override;
  void PaintWindow(platform::Dc& dc) override;
  // With no device the window's own is taken. Drawing twice removes it.
  virtual void DrawCursor(platform::Dc* dc, bool visible);
  virtual void DrawPositionMarker(platform::Dc* dc, bool visible);
  double SnapToLoad(int direction, double x) const;
  double Step() const { return Steps[StepIndex]; }
  // Removes the marker, sets the cursor, draws it and tells the dialog.
  void MoveCursor(double x);

  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void DrawFocusFrame(platform::Color color);
  // The cursor point on the bar.
  void CursorPoint(double& xc, double& yc) const;
  // Draws the cursor's mark with the highlight pen in XOR, on `device` or
  // the window's own; `mark(dc, bar, xc, yc)` draws it at the cursor point.
  template <class Mark>
  void DrawCursorMark(platform::Dc* device, Mark mark);
  void TellDialog(std::intptr_t w = 0, std::intptr_t bits = 0);
};

class TRysPretaZP : public TRysPretaZ {
  Q_OBJECT

 public:
  TRysPretaZP(QWidget* owner, int bar, int side, double cursorX);

  std::int32_t CursorSide;

  // Removes the marker, puts the cursor at `x` on `side` and draws it
  // again, without telling the dialog.
  void PlaceCursor(double x, std::int32_t side);
  void DrawCursor(platform::Dc* dc, bool visible) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;

 private:
  // Turns the marker to `side` when it faces elsewhere and the projection
  // is longer than a step; true when the key is used up by turning or refused.
  bool TurnTo(int side, double projection);
};

// The bold font of the bar buttons.
QFont BarButtonFont();

class TDialogPreta0 : public kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogPreta0(QWidget* owner, const platform::ResourceName& templateName);
  ~TDialogPreta0() override;

  TRysPretaBase* Drawing = nullptr;
  QFont BoldFont;

  virtual void Refresh(std::intptr_t w, std::intptr_t bits);
  void NextBar(int direction);
  void NextProjection();
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;

 protected:
  void SetupWindow() override;
};

class TDialogPretaZ : public kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogPretaZ(QWidget* owner, const platform::ResourceName& templateName);
  ~TDialogPretaZ() override;

  TRysPretaZ* Drawing = nullptr;
  QWidget* PositionEdit = nullptr;
  QWidget* StepEdit = nullptr;

  virtual void Refresh(std::intptr_t w, std::intptr_t bits);
  void NextBar(int direction);
  void NextProjection();
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;

 private:
  kernel::TRangeRealValidator* positionValidator_ = nullptr;
  kernel::TRangeRealValidator* stepValidator_ = nullptr;
};

}  // namespace framecalc::geometry
