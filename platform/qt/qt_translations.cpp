/*
 * Loads Qt's Polish texts from the translations directory of the Qt in use and installs them in
 * the application.
 */
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool LoadPolishQtTranslations(QCoreApplication& app) {
  // The suite speaks Polish whatever the desktop's language is.
  const QLocale polish(QLocale::Polish, QLocale::Poland);
  // The application owns the translator, which must stay alive while installed.
  auto* translator = new QTranslator(&app);
  if (!translator->load(polish, QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace platform
