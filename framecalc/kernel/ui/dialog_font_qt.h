#pragma once
// The dialog font on Qt: the face that stands in for the font's name, the
// screen's width and pixels per inch, and the system font in place of the
// icon-title font.
#include <QFont>
#include <string_view>

#include "framecalc/kernel/dialog_font.h"

class QWidget;

namespace framecalc::kernel {

// A face name ("MS Sans Serif" -> DejaVu Sans, as the drawing device maps
// names) at `size` points.
QFont DialogQFont(std::string_view name, int size);
// The process-wide dialog font.
QFont DialogQFont();

// The application font's face and size: the system's icon-title font.
DialogFontSpec SystemIconTitleFont();
// Width of the primary screen in pixels (0 without a screen).
int ScreenWidth();
// Pixels per inch of the widget's screen (the primary screen for none),
// rounded; 96 without a screen.
int FormPixelsPerInch(const QWidget* widget = nullptr);

// The program's start: InitDialogFont with the screen width and the
// application font.
void InitDialogFontFromScreen(const platform::SettingsReader& store = platform::SettingsStore::User());

}  // namespace framecalc::kernel
