#pragma once
// UI tests save a picture of each window and dialog they build.
#include <QDir>
#include <QString>
#include <QWidget>

#ifndef FC_SCREENSHOT_DIR
#define FC_SCREENSHOT_DIR "screenshots"
#endif

namespace platform::testing {

inline bool SaveScreenshot(QWidget* widget, const QString& name) {
  QDir().mkpath(QStringLiteral(FC_SCREENSHOT_DIR));
  return widget->grab().save(QStringLiteral(FC_SCREENSHOT_DIR) + "/" + name + ".png");
}

}  // namespace platform::testing
