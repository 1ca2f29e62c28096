#pragma once
// UI tests save a picture of each window and dialog they build.
#include "platform/testing/test_paths.h"
#include <QDir>
#include <QSaveFile>
#include <QString>
#include <QWidget>

namespace platform::testing {

// Written aside and renamed into place, so that a picture is never seen half
// written, also when two runs of the suite save it at once.
inline bool SaveScreenshot(QWidget* widget, const QString& name) {
  const QString dir = QString::fromStdString(ScreenshotDir());
  QDir().mkpath(dir);
  QSaveFile file(dir + "/" + name + ".png");
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!widget->grab().save(&file, "PNG")) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace platform::testing
