#pragma once
// The tool palette: a small child window with a column or row of bitmap
// buttons built from a "ToolBarData" resource. A button sends its command to
// the palette's owner as a menu item would; windows switch the one shared
// palette with LoadToolbar and then set the toggle and enabled states from
// their own state.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/binary_stream.h"
#include "platform/core/dc.h"
#include "platform/core/resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::kernel {

class TToolbox;

// Orientation of a palette.
inline constexpr int kToolboxTop = 1;    // a row docked at the top
inline constexpr int kToolboxLeft = 2;   // a column docked at the left
inline constexpr int kToolboxRight = 4;  // a column docked at the right

// Kind bits of a palette entry.
inline constexpr std::uint16_t kToolToggle = 0x0001;
inline constexpr std::uint16_t kToolDown = 0x0100;

// One entry of a palette. Coordinates are the palette's client coordinates.
class TTool {
 public:
  explicit TTool(TToolbox* palette) : palette_(palette) {}
  virtual ~TTool() = default;
  TTool(const TTool&) = delete;
  TTool& operator=(const TTool&) = delete;

  virtual int ToolWidth() const { return 0; }
  virtual int ToolHeight() const { return 0; }
  virtual bool HitTest(QPoint) const { return false; }
  // Draws on the palette's back buffer (client coordinates).
  virtual void PaintTool(QImage&) {}
  virtual void MouseDown(QPoint) {}
  virtual void MouseMove(QPoint) {}
  virtual bool MouseUp(QObject* owner, QPoint) {
    (void)owner;
    return true;
  }
  virtual bool HasCommand(int) const { return false; }
  virtual void SetToolEnabled(bool) {}
  virtual void SetPosition(int, int) {}
  virtual void ReadState(platform::BinaryReader&) {}
  virtual void WriteState(platform::BinaryWriter&) const {}

  TToolbox* Palette() const { return palette_; }

 private:
  TToolbox* palette_;
};

class TToolSpacer : public TTool {
 public:
  TToolSpacer(TToolbox* palette, int size) : TTool(palette), size_(size) {}
  int ToolWidth() const override { return size_; }
  int ToolHeight() const override { return size_; }
  int Size() const { return size_; }

 private:
  int size_;
};

class TToolButton : public TTool {
 public:
  TToolButton(TToolbox* palette, QPoint position, std::uint16_t command, std::uint16_t kind, std::uint16_t hint,
              std::uint16_t bitmap);
  ~TToolButton() override;

  int ToolWidth() const override { return static_cast<int>(rect_.Width()); }
  int ToolHeight() const override { return static_cast<int>(rect_.Height()); }
  bool HitTest(QPoint point) const override;
  void PaintTool(QImage& dc) override;
  void MouseDown(QPoint point) override;
  void MouseMove(QPoint point) override;
  bool MouseUp(QObject* owner, QPoint point) override;
  bool HasCommand(int command) const override { return command == command_; }
  void SetToolEnabled(bool enabled) override;
  void SetPosition(int x, int y) override;
  void ReadState(platform::BinaryReader& stream) override;
  void WriteState(platform::BinaryWriter& stream) const override;

  void SetDown(bool down);
  void SetBitmap(std::uint16_t bitmapNumber);

  std::uint16_t Command() const { return command_; }
  std::uint16_t HintNumber() const { return hintNumber_; }
  const QString& Hint() const { return hint_; }
  bool Enabled() const { return enabled_; }
  bool Toggle() const { return toggle_; }
  bool Down() const { return down_; }
  bool Pressed() const { return pressed_; }
  bool Capturing() const { return capturing_; }
  // Left, top, right, bottom; right and bottom lie outside as in a GDI RECT.
  const platform::Rect& Rectangle() const { return rect_; }
  QSize BitmapSize() const { return bitmap_.size(); }

 private:
  void Press();
  void Release();
  void Invalidate();

  QImage bitmap_;
  std::uint16_t command_;
  std::uint16_t hintNumber_;
  QString hint_;
  bool pressed_ = false;
  bool capturing_ = false;
  bool enabled_ = true;
  bool toggle_;
  bool down_;
  platform::Rect rect_;
};

class TToolbox : public platform::WithWindowMessages<QWidget> {
 public:
  // A palette with a one-pixel border, child of `owner` (which also gets its
  // commands), loaded from the palette resource `resName`.
  TToolbox(QWidget* owner, const platform::ResourceName& resName, int orientation);
  ~TToolbox() override;

  // Replaces every tool by those of another palette resource.
  void LoadToolbar(const platform::ResourceName& resName);

  virtual void SetupWindow() {}
  virtual void WriteToStream(platform::BinaryWriter& stream) const;
  // A button when `bitmap` is not 0, else a spacer of size `command`.
  virtual std::unique_ptr<TTool> CreateTool(int index, QPoint position, std::uint16_t command, std::uint16_t kind,
                                            std::uint16_t hint, std::uint16_t bitmap);
  virtual void EnableTool(int command, bool enabled);
  virtual void SetToolState(int command, bool down);
  virtual void SetToolBitmap(int command, std::uint16_t bitmapNumber);
  virtual void PlaceTool(int index, QPoint& position, TTool& tool);
  virtual void LoadFromResource();
  virtual int GetOrientation() const { return orientation_; }
  virtual void SetOrientation(int orientation);

  const platform::ResourceName& ResName() const { return resName_; }
  const std::vector<std::unique_ptr<TTool>>& Tools() const { return tools_; }
  TTool* Captured() const { return captured_; }
  QWidget* Owner() const { return owner_; }
  // The first button with that command, or null.
  TToolButton* FindButton(int command) const;

  // The client area lies inside the one-pixel border.
  static constexpr int kBorder = 1;
  QPoint ClientToWidget(QPoint p) const { return p + QPoint(kBorder, kBorder); }
  QPoint WidgetToClient(QPoint p) const { return p - QPoint(kBorder, kBorder); }
  // Marks a client rectangle (GDI style) for repainting.
  void InvalidateClient(const platform::Rect& rect);

  // The picture of a disabled button: `source` over the face colour `face`
  // ANDed through the graying pattern as raster operation 0x00A803A9 does
  // (destination AND (pattern OR source)); `origin` is the bitmap's place in
  // the palette, which the pattern is aligned to.
  static QImage GrayedBitmap(const QImage& source, QPoint origin, QRgb face);

  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  friend class TToolButton;
  void FreeTools();
  // Message 1144: takes the palette's strip of the parent's free client
  // rectangle; moves and sizes the palette only when `place` is set.
  void LayoutRequest(bool place, platform::Rect& free);

  QWidget* owner_;
  platform::ResourceName resName_;
  std::vector<std::unique_ptr<TTool>> tools_;
  TTool* captured_ = nullptr;
  int orientation_;
};

// The colours the palette draws with.
inline constexpr QRgb kToolFaceColor = 0xFFC0C0C0;    // the system's light grey
inline constexpr QRgb kToolShadowColor = 0xFF808080;  // the grey pen

}  // namespace framecalc::kernel
