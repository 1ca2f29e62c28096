/*
 * Builds Qt fonts from the dialog font's name and size, and supplies the screen width and system
 * font from which that dialog font is initialised. The font and screen queries need a running
 * QApplication.
 */
#include "framecalc/kernel/ui/dialog_font_qt.h"

#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <string>

#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {

QFont DialogQFont(std::string_view name, int size) {
  QFont font(platform::QtFontFamily(name));
  // A size of 0 or less keeps Qt's default, as setPointSize accepts only positive sizes.
  if (size > 0) font.setPointSize(size);
  return font;
}

QFont DialogQFont() { return DialogQFont(DialogFontName(), DialogFontSize()); }

DialogFontSpec SystemIconTitleFont() {
  const QFont font = QApplication::font();
  int size = font.pointSize();
  // A font set in pixels reports a point size of -1, so it is converted: 16 pixels at 96 per inch
  // give 12 points.
  if (size <= 0) size = static_cast<int>(std::lround(QFontInfo(font).pixelSize() * 72.0 / FormPixelsPerInch()));
  return {platform::ToUtf8(QFontInfo(font).family()), size};
}

int ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

int FormPixelsPerInch(const QWidget* widget) {
  const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

void InitDialogFontFromScreen(const platform::SettingsReader& store) {
  InitDialogFont(ScreenWidth(), SystemIconTitleFont(), store);
}

}  // namespace framecalc::kernel
