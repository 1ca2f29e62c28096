#pragma once
// UI tests save a picture of each window and dialog they build.
#include <QDir>
#include <QString>
#include <QWidget>
#include "platform/testing/test_paths.h"

namespace platform::testing {

inline bool SaveScreenshot(QWidget* widget, const QString& name) {
  const QString dir = QString::fromStdString(ScreenshotDir());
  QDir().mkpath(dir);
  return widget->grab().save(dir + "/" + name + ".png");
}

}  // namespace platform::testing
