#pragma once
// The dialog kit's controls that show and frame: static texts, panels,
// group boxes, bevels and pictures.
#include <QFrame>
#include <QGroupBox>
#include <QPixmap>
#include <QWidget>
#include <string>
#include <string_view>

#include "framecalc/kernel/res_dialog_logic.h"
#include "framecalc/kernel/ui/kit_control.h"

namespace framecalc::kernel {

// A static text that fills its rectangle; short texts and texts with symbol
// characters are drawn by the kit (PaintSymbolText). Mouse presses also go
// to the parent.
class TStaticTextWS : public QFrame, public KitControl {
  Q_OBJECT

 public:
  explicit TStaticTextWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::StaticText; }
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override;

  KitAlignment Alignment() const { return alignment_; }
  void SetAlignment(KitAlignment alignment);
  void SetBorder(bool border);
  // True while the standard static drawing (wrapped, "&" underlined) applies.
  bool SystemDrawn() const { return SystemDrawsStaticText(text_, ExtraStyle()); }
  // Sizes the control to its text (auto-size).
  void FitToText();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::string text_;
  KitAlignment alignment_ = KitAlignment::Left;
};

// A raised panel with its text in the middle; mouse presses also go to the parent.
class TPanelWS : public QFrame, public KitControl {
  Q_OBJECT

 public:
  explicit TPanelWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::Panel; }
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::string text_;
};

// "BorShade" with visual themes. A title with symbol characters is drawn by
// a kit static over the title's place.
class TGroupBox : public QGroupBox, public KitControl {
  Q_OBJECT

 public:
  explicit TGroupBox(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::GroupBox; }
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override;

 protected:
  // A plain etched frame on the dialog's ground, so that the statics inside
  // (which fill their rectangles) do not show as patches.
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void PlaceSymbolTitle();

  std::string text_;
  TStaticTextWS* symbolTitle_ = nullptr;
};

// "BorShade" without visual themes: an etched frame, or a line along the top.
class TBevel : public QWidget, public KitControl {
  Q_OBJECT

 public:
  explicit TBevel(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::Bevel; }
  bool IsFrame() const { return frame_; }
  void SetFrame(bool frame);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool frame_ = true;
};

// A picture at its natural size in the top-left corner, on a transparent ground.
class TImage : public QWidget, public KitControl {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::Image; }
  const QPixmap& Picture() const { return picture_; }
  // A picture without an alpha channel is transparent where it has the
  // colour of its bottom-left pixel.
  void SetPicture(const QPixmap& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace framecalc::kernel
