/*
 * Finds Qt's Polish catalogue in Qt's own translations folder and installs it application-wide.
 */
#include "framecalc/app/ui/qt_translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace framecalc::app {

bool LoadQtTranslations(QApplication& app) {
  // The program speaks Polish whatever the desktop's language is.
  const QLocale polish(QLocale::Polish, QLocale::Poland);
  // installTranslator takes no ownership, so app is the parent and keeps the translator alive
  // while it is in use.
  auto* translator = new QTranslator(&app);
  if (!translator->load(polish, QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QApplication::installTranslator(translator);
  return true;
}

}  // namespace framecalc::app
