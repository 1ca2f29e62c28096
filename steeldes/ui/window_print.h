#pragma once
// Printing a window's content (message 1226 to the DDE window): the user
// places the picture on the page (`TWndPos`, in cm), then the window's
// picture goes to the printer scaled into that rectangle, with a black
// frame. The background (the window colour and light grey) prints white.
#include <QDialog>
#include <QImage>
#include <QRgb>

class QCheckBox;
class QLineEdit;
class QPrinter;
class QWidget;

namespace steeldes {

// The page position of the picture; kept for the life of the program.
struct PagePosition {
  double Left = 0;    // cm from the page's left edge
  double Top = 0;     // cm from the top
  double Width = 0;   // cm
  double Height = 0;  // cm
  bool Header = false;  // the whole window with its caption and frame
};

// Height over width of the window's outer rectangle and of its client area.
struct WindowRatios {
  double WithHeader = 0;
  double ClientOnly = 0;
};
WindowRatios RatiosOf(const QWidget& window);

// The picture to print: (w + 1) × (h + 1) white, with every pixel of the
// grab that is neither `windowColour` nor 0xC0C0C0.
QImage WindowPrintPicture(const QImage& grab, QRgb windowColour);

// Prints the window (the whole window with the header flag, else its
// client area) on one page of `printer` at `position`. False when the
// printer could not start.
bool PrintWindowContent(QWidget& window, const PagePosition& position, QPrinter& printer);

// "Wydruk zawartości okna": left, top, width and height in cm and the
// header box; the height follows the width by the ratio the header box
// picks.
class TWndPos final : public QDialog {
 public:
  TWndPos(QWidget* owner, const WindowRatios& ratios, const PagePosition& position);
  PagePosition Position() const;

 private:
  void ShowHeight();

  WindowRatios ratios_;
  QLineEdit* left_;
  QLineEdit* top_;
  QLineEdit* width_;
  QLineEdit* height_;
  QCheckBox* header_;
};

}  // namespace steeldes
